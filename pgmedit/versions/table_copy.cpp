#include "versions/table_copy.h"

#include <algorithm>
#include <string>

#include <prolarch/dao/date_time.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/refused_rows.h>
#include <prolarch/dao/schema_objects.h>
#include <prolarch/dao/sql_names.h>
#include <prolarch/dao/value.h>

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::FieldInfo;
using prolarch::dao::QuoteName;
using prolarch::dao::SameSqlName;
using prolarch::dao::Value;

// The copies run on the connection that holds the user's file, as [main], with the work file
// attached to it.
constexpr char kWorkAlias[] = "work";

bool Has(const std::vector<FieldInfo>& fields, std::string_view name) {
  return std::any_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return SameSqlName(f.name, name); });
}

std::string Converted(std::string_view conversion, std::string_view column) {
  std::string sql(conversion);
  const std::string quoted = QuoteName(column);
  for (size_t at = sql.find("{}"); at != std::string::npos; at = sql.find("{}", at + quoted.size()))
    sql.replace(at, 2, quoted);
  return sql;
}

Value FillValue(Fill fill, const VersionContext& context) {
  switch (fill) {
    case Fill::True: return Value(true);
    case Fill::False: return Value(false);
    case Fill::Zero: return Value(0);
    case Fill::TimeOfDay: {
      const prolarch::dao::DateTime now = context.now();
      return prolarch::dao::DateTimeValue(prolarch::dao::TimeOnly(now.hour, now.minute, now.second));
    }
    case Fill::Today: {
      const prolarch::dao::DateTime now = context.now();
      return prolarch::dao::DateTimeValue(prolarch::dao::DateOnly(now.year, now.month, now.day));
    }
    case Fill::None: break;
  }
  return Value();
}

const ColumnCopy kNetworkGuard{.destination = "NetworkID", .source = "NetworkID", .whenMissing = WhenMissing::Fallback, .fill = Fill::Zero};

// The statement that appends the source rows to the destination table, with its values.
struct CopyStatement {
  std::string sql;
  std::vector<Value> parameters;
  std::string rows = {};  // the rows that it writes, each column named as the destination's
};

class StatementBuilder {
public:
  StatementBuilder(const std::vector<FieldInfo>& sourceFields, const std::vector<FieldInfo>& destinationFields,
                   const VersionContext& context)
      : source_(sourceFields), destination_(destinationFields), context_(context) {}

  // Adds the column, or nothing when it is skipped; a column that must be read and is not there
  // gives 3265.
  void Add(const ColumnCopy& column) {
    if (!Has(destination_, column.destination)) {
      if (column.whenMissing != WhenMissing::Fail) return;
      throw ItemNotFound(column.destination);
    }
    if (column.source.empty()) return AddValue(column.destination, FillValue(column.fill, context_));
    for (std::string_view name : {column.source, column.alternative}) {
      if (name.empty() || !Has(source_, name)) continue;
      names_.push_back(QuoteName(column.destination));
      values_.push_back(Converted(column.conversion, name));
      return;
    }
    switch (column.whenMissing) {
      case WhenMissing::Fail: throw ItemNotFound(column.source);
      case WhenMissing::Fallback: return AddValue(column.destination, FillValue(column.fill, context_));
      case WhenMissing::Skip: return;
    }
  }

  bool Empty() const { return names_.empty(); }

  CopyStatement Finish(const TableCopier& copier, const std::string& order) {
    auto joined = [](const std::vector<std::string>& parts) {
      std::string text;
      for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
      return text;
    };
    std::vector<std::string> named;
    for (size_t i = 0; i < values_.size(); ++i) named.push_back(values_[i] + " AS " + names_[i]);
    std::string rows = "SELECT " + joined(named) + " FROM main." + QuoteName(copier.source);
    if (copier.filter && Has(source_, copier.filter->column)) rows += " WHERE " + std::string(copier.filter->condition);
    rows += order;
    return {std::string("INSERT INTO ") + kWorkAlias + "." + QuoteName(copier.destination) + " (" + joined(names_) +
                ") " + rows,
            std::move(parameters_), rows};
  }

private:
  void AddValue(std::string_view destination, Value value) {
    names_.push_back(QuoteName(destination));
    values_.push_back("?");
    parameters_.push_back(std::move(value));
  }

  const std::vector<FieldInfo>& source_;
  const std::vector<FieldInfo>& destination_;
  const VersionContext& context_;
  std::vector<std::string> names_;
  std::vector<std::string> values_;
  std::vector<Value> parameters_;
};

bool SameFields(const std::vector<FieldInfo>& a, const std::vector<FieldInfo>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FieldInfo& x, const FieldInfo& y) {
    return SameSqlName(x.name, y.name) && x.declaredType == y.declaredType && x.required == y.required &&
           x.primaryKey == y.primaryKey;
  });
}

const ColumnCopy* CopyOf(const TableCopier& copier, std::string_view destination) {
  if (copier.networkGuard && SameSqlName(destination, kNetworkGuard.destination)) return &kNetworkGuard;
  for (const ColumnCopy& column : copier.columns)
    if (SameSqlName(column.destination, destination)) return &column;
  return nullptr;
}

// A table whose every column the copier either takes as it is or writes itself, from a source
// table of the same make: its rows can be copied whole, which lets the engine move them record by
// record, and the columns written by the copy or left to the template are set afterwards.
bool CopiesWholeRows(const TableCopier& copier, const std::vector<FieldInfo>& sourceFields,
                     const std::vector<FieldInfo>& destinationFields) {
  if (copier.filter || !SameFields(sourceFields, destinationFields)) return false;
  if (copier.networkGuard && !Has(sourceFields, kNetworkGuard.source)) return false;
  return std::all_of(copier.columns.begin(), copier.columns.end(), [](const ColumnCopy& column) {
    return column.source.empty() ||
           (SameSqlName(column.source, column.destination) && column.conversion == std::string_view("{}"));
  });
}

// After a copy of whole rows: the columns that the copier writes itself get their values, and
// those that it does not copy get back the template's default.
CopyStatement AfterWholeRows(Database& work, const TableCopier& copier, const VersionContext& context) {
  std::vector<std::string> assignments;
  std::vector<std::string> differing;
  std::vector<Value> parameters;
  prolarch::dao::Recordset defaults = work.OpenRecordset(
      "SELECT name, dflt_value FROM pragma_table_info(?, 'main')", prolarch::dao::RecordsetType::Snapshot,
      std::vector<Value>{Value(copier.destination)});
  for (; !defaults.Eof(); defaults.MoveNext()) {
    const std::string name = defaults.Field(0).AsTextOr("");
    const ColumnCopy* column = CopyOf(copier, name);
    if (column && !column->source.empty()) continue;
    if (column) {
      assignments.push_back(QuoteName(name) + " = ?");
      parameters.push_back(FillValue(column->fill, context));
      continue;
    }
    const std::string value = defaults.Field(1).AsTextOr("NULL");
    assignments.push_back(QuoteName(name) + " = " + value);
    differing.push_back(QuoteName(name) + " IS NOT " + value);
  }
  if (assignments.empty()) return {};
  std::string sql = "UPDATE main." + QuoteName(copier.destination) + " SET ";
  for (size_t i = 0; i < assignments.size(); ++i) sql += (i ? ", " : "") + assignments[i];
  // Only the rows that differ from what the copy would have given them, unless the copy writes
  // a value of its own into every row.
  if (parameters.empty()) {
    sql += " WHERE ";
    for (size_t i = 0; i < differing.size(); ++i) sql += (i ? " OR " : "") + differing[i];
  }
  return {sql, std::move(parameters)};
}

// A refusal by a rule of a column of the destination, told with the first row of the copy that the
// rule refuses, named by the destination's key; any other failure as it is.
DaoError WithRefusedRow(Database& work, Database& source, const DaoError& error, const TableCopier& copier,
                        const std::vector<FieldInfo>& destinationFields, const CopyStatement& statement) {
  if (error.Rule().empty() || statement.rows.empty()) return error;
  try {
    prolarch::dao::Recordset definition = work.OpenRecordset(
        "SELECT [sql] FROM sqlite_schema WHERE [type] = 'table' AND [name] = ? COLLATE NOCASE",
        prolarch::dao::RecordsetType::Snapshot, std::vector<Value>{Value(copier.destination)});
    std::vector<std::string> key;
    for (const FieldInfo& field : destinationFields)
      if (field.primaryKey) key.push_back(field.name);
    if (definition.Eof()) return error;
    if (const std::optional<std::string> row = prolarch::dao::FirstRefusedRow(
            source, error, definition.Field(0).AsTextOr(""), statement.rows, statement.parameters, key))
      return DaoError(error.Number(),
                      std::string(error.Description()) + " The row " + *row + " of [" + std::string(copier.source) +
                          "] breaks the rule.",
                      error.Rule());
  } catch (const DaoError&) {
    // A row that cannot be read is not named: the failure is told as it came.
  }
  return error;
}

}  // namespace

DaoError ItemNotFound(std::string_view name) {
  return DaoError(prolarch::dao::jet::kItemNotFound, "Item not found in this collection: " + std::string(name) + ".");
}

TableCopyFrame::TableCopyFrame(Database& work, Database& source, const VersionContext& context)
    : work_(work), source_(source), context_(context) {
  source_.Attach(work_.Name(), kWorkAlias);
  // As the work file's own connection writes it (work_file.cpp), and never held by the user's
  // file's hold, so that its own connection may go on writing it between the copies.
  source_.ExecuteScript(std::string("PRAGMA ") + kWorkAlias + ".locking_mode = NORMAL; PRAGMA " + kWorkAlias +
                        ".synchronous = OFF; PRAGMA " + kWorkAlias + ".journal_mode = MEMORY");
}

TableCopyFrame::~TableCopyFrame() {
  try {
    if (source_.IsOpen()) source_.Detach(kWorkAlias);
  } catch (const DaoError&) {
    // The user's file's connection is closed next; the attachment goes with it.
  }
}

void TableCopyFrame::Run(std::string_view sql, std::span<const Value> parameters) { source_.Execute(sql, parameters); }

std::string TableCopyFrame::StoredOrder(std::string_view table) {
  // A table without row ids is read in the order of its key, as it stores its rows.
  if (!prolarch::dao::HasRowIds(source_, table)) return {};
  return " ORDER BY main." + QuoteName(table) + ".rowid";
}

CopyResult TableCopyFrame::Copy(const TableCopier& copier) {
  context_.setNote(std::string(copier.caption));
  std::vector<FieldInfo> sourceFields;
  std::vector<FieldInfo> destinationFields;
  try {
    sourceFields = source_.Fields(copier.source);
  } catch (const DaoError& error) {
    return TableMissing(copier, copier.whenSourceMissing, error);
  }
  try {
    destinationFields = work_.Fields(copier.destination);
  } catch (const DaoError& error) {
    return TableMissing(copier, copier.whenDestinationMissing, error);
  }
  CopyStatement statement;
  try {
    if (CopiesWholeRows(copier, sourceFields, destinationFields)) {
      statement.rows = "SELECT * FROM main." + QuoteName(copier.source);
      Run(std::string("INSERT INTO ") + kWorkAlias + "." + QuoteName(copier.destination) + " " + statement.rows);
      const CopyStatement after = AfterWholeRows(work_, copier, context_);
      if (!after.sql.empty()) work_.Execute(after.sql, after.parameters);
      return CopyResult::Copied;
    }
    StatementBuilder builder(sourceFields, destinationFields, context_);
    if (copier.networkGuard) builder.Add(kNetworkGuard);
    for (const ColumnCopy& column : copier.columns) builder.Add(column);
    // Neither table has a column that the copier copies: a table of no interest here.
    if (builder.Empty()) return CopyResult::Copied;
    statement = builder.Finish(copier, StoredOrder(copier.source));
    Run(statement.sql, statement.parameters);
    return CopyResult::Copied;
  } catch (const DaoError& error) {
    return Report(copier, WithRefusedRow(work_, source_, error, copier, destinationFields, statement));
  }
}

CopyResult TableCopyFrame::TableMissing(const TableCopier& copier, WhenTableMissing what, const DaoError& error) {
  switch (what) {
    case WhenTableMissing::Report: return Report(copier, error);
    case WhenTableMissing::FailQuietly: return CopyResult::Failed;
    case WhenTableMissing::PassOver: return CopyResult::Copied;
    case WhenTableMissing::TellNotInTemplate:
      TellStopped(context_, "Diagnostic tables not found in Prolarch Template.");
      return CopyResult::Failed;
  }
  return CopyResult::Failed;
}

CopyResult TableCopyFrame::Report(const TableCopier& copier, const DaoError& error) {
  TellStopped(context_, std::string(copier.errorText) + "\r\n\r\n");
  TellStopped(context_, error.Description());
  return CopyResult::Failed;
}

}  // namespace pgmedit::versions
