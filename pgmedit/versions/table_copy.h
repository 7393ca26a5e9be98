#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <prolarch/dao/database.h>

#include "versions/version_context.h"

// The frame that every table copier of the conversion, the update and Save As shares: a caption
// on the status line, the rows of one table of the user's database appended to a table of the
// work file, column by column with each copier's renames, conversions and fallbacks, and an
// error told in two boxes. The copy is one statement over the work file attached to the user's
// file's connection, so a failing copy stores nothing of its table, and the user's file is only read.
namespace pgmedit::versions {

// What a column gets when the table it is read from lacks it.
enum class WhenMissing {
  Fail,      // the copy stops: item not found
  Fallback,  // the column gets the copy's `fill`
  Skip,      // the column keeps the new row's default (so does a destination without it)
};

// A value written by the copy itself.
enum class Fill { None, True, False, Zero, TimeOfDay, Today };

struct ColumnCopy {
  std::string_view destination;
  // The column read; empty when the column always gets `fill`.
  std::string_view source = {};
  // The value as SQL over the source row, where {} stands for the column read.
  std::string_view conversion = "{}";
  WhenMissing whenMissing = WhenMissing::Fail;
  Fill fill = Fill::None;
  // Read instead of `source` when the source table lacks that.
  std::string_view alternative = {};
};

// Column tables are written with these.
constexpr ColumnCopy Same(std::string_view name) { return {.destination = name, .source = name}; }
constexpr ColumnCopy Renamed(std::string_view destination, std::string_view source) {
  return {.destination = destination, .source = source};
}
// A column that a source of an older release may lack: it then gets `fill`.
constexpr ColumnCopy Optional(std::string_view destination, std::string_view source, Fill fill) {
  return {.destination = destination, .source = source, .whenMissing = WhenMissing::Fallback, .fill = fill};
}
// A Yes/No turned over as a truth value: any non-zero becomes False, 0 becomes True, Null stays.
inline constexpr std::string_view kTruthNot = "CASE WHEN {} IS NULL THEN NULL WHEN {} <> 0 THEN 0 ELSE -1 END";
// The columns written with the moment of the copy.
inline const ColumnCopy kTimeStampNow{.destination = "Time Stamp", .whenMissing = WhenMissing::Skip, .fill = Fill::TimeOfDay};
inline const ColumnCopy kDateStampNow{.destination = "Date Stamp", .whenMissing = WhenMissing::Skip, .fill = Fill::Today};

// A copier's list put together, in order, from single columns and runs of columns that several
// copiers share. A column that must be read and is missing is named in list order, so a shared run
// stands in each list where its columns would.
inline void AppendColumns(std::vector<ColumnCopy>& columns, const ColumnCopy& column) { columns.push_back(column); }
inline void AppendColumns(std::vector<ColumnCopy>& columns, std::span<const ColumnCopy> run) {
  columns.insert(columns.end(), run.begin(), run.end());
}
template <typename... Parts>
std::vector<ColumnCopy> Columns(const Parts&... parts) {
  std::vector<ColumnCopy> columns;
  (AppendColumns(columns, parts), ...);
  return columns;
}

// What a copier does when one of its tables cannot be found.
enum class WhenTableMissing {
  Report,           // the two boxes, and the copy fails
  FailQuietly,      // the copy fails without a box
  PassOver,         // there is nothing to copy: the copy is done
  TellNotInTemplate // "Diagnostic tables not found in Prolarch Template.", and the copy fails
};

// Only the rows for which `condition` holds are copied, when the source table has `column`.
struct RowFilter {
  std::string_view column;
  std::string_view condition;
};

struct TableCopier {
  std::string_view source;
  std::string_view destination;
  std::string_view caption;
  std::string_view errorText;
  // The site is copied first, and is 0 when the source has none.
  bool networkGuard = false;
  std::vector<ColumnCopy> columns;
  WhenTableMissing whenSourceMissing = WhenTableMissing::Report;
  WhenTableMissing whenDestinationMissing = WhenTableMissing::Report;
  std::optional<RowFilter> filter = std::nullopt;
};

// Whether a copier's table was copied; Failed when the user has been told why (or the copier
// fails quietly).
enum class [[nodiscard]] CopyResult { Copied, Failed };

// The work file being filled from the user's database, to whose connection it stays attached as
// [work] while the frame lives. The user's file is never written.
class TableCopyFrame {
public:
  // Attaching fails with the engine's error.
  TableCopyFrame(prolarch::dao::Database& work, prolarch::dao::Database& source, const VersionContext& context);
  ~TableCopyFrame();
  TableCopyFrame(const TableCopyFrame&) = delete;
  TableCopyFrame& operator=(const TableCopyFrame&) = delete;

  CopyResult Copy(const TableCopier& copier);
  // Tells the user of a failure in a copier's further steps, as the copy does; gives Failed.
  CopyResult Report(const TableCopier& copier, const prolarch::dao::DaoError& error);

  // Runs a statement that reads the user's file as [main] and writes the work file as [work].
  void Run(std::string_view sql, std::span<const prolarch::dao::Value> parameters = {});
  // The ORDER BY clause of the order in which the user's file stored the rows of its table `table`:
  // by row id, or none for a table without row ids, which is read in the order of its key.
  std::string StoredOrder(std::string_view table);
  prolarch::dao::Database& Source() { return source_; }
  const VersionContext& Context() const { return context_; }

private:
  CopyResult TableMissing(const TableCopier& copier, WhenTableMissing what, const prolarch::dao::DaoError& error);

  prolarch::dao::Database& work_;
  prolarch::dao::Database& source_;
  const VersionContext& context_;
};

// The error of a column or table that is not there, as the engine gives it.
prolarch::dao::DaoError ItemNotFound(std::string_view name);

}  // namespace pgmedit::versions
