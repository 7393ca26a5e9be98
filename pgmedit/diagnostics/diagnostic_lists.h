#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <prolarch/dao/recordset.h>

// The nine event lists of the diagnostics viewer: what each list shows of a node's rows, and how
// a row becomes a line of the list.
namespace pgmedit::diagnostics {

// The lists in the order of their tabs, which is also the order in which a node's lists load.
enum class DiagnosticList {
  CbeErrors,
  RebootTimes,
  SoftwareClearTimes,
  TypeIdErrors,
  ValidPatterns,
  CommFailMsg,
  CommErrors,
  AssemblyErrors,
  Overflow,
};
inline constexpr int kDiagnosticLists = 9;

// How a column's value is shown: as its value (a number in decimal, a text as stored), as a date
// and time in the general date form, or as the word that a code table gives for it (a code the
// table does not name shows nothing). A Null shows nothing in every form.
enum class ColumnForm {
  Value,
  DateTime,
  DeviceType,     // 1 "Detector", 2 "Module", 3 "Zone"
  RebootType,     // 1 "Software", 2 "Por", 3 "Comm Down"
  CommErrorType,  // 1 "Init Msg Repeat", 2 "Comm Fail", 3 "Comm Down"
  Board,          // 2 "QB", 3 "CPU", 4 "DIA"
  LoopBoard,      // 0 "DIA", 1 to 10 "LIB 1" to "LIB 10", 11 "QB"
  OverflowBoard,  // 1 to 10 "LIB 1" to "LIB 10", 11 "QB", 12 "CPU", 13 "DIA"
};

struct ListColumn {
  std::string header;
  std::string source;  // the query's column, matched without regard to case
  ColumnForm form = ColumnForm::Value;
};

struct ListDefinition {
  DiagnosticList list;
  std::string tab;      // the tab's caption
  std::string control;  // the list's name
  std::string loader;   // the name its error messages begin with
  std::string query;    // the saved query, with the parameters NetNum and NodeNum
  std::vector<ListColumn> columns;
  std::string noRowsMessage;
};

// The nine lists, in tab order (indexed by DiagnosticList).
const std::array<ListDefinition, kDiagnosticLists>& DiagnosticLists();
const ListDefinition& Definition(DiagnosticList list);

// The word of a code table for `code`; empty for a code the table does not name, and for the
// forms that are no code table.
std::string CodeText(ColumnForm table, int64_t code);

// A stored date and time in the general date form; the database layer's error for a Null or a
// value that is no date and time.
std::string DateTimeText(const prolarch::dao::Value& value);

// The current row of `rows` as a line of the list: each column's text, joined by single tabs.
// Throws the database layer's error for a value that cannot be shown in its form.
std::string ListLine(const ListDefinition& list, const prolarch::dao::Recordset& rows);

}  // namespace pgmedit::diagnostics
