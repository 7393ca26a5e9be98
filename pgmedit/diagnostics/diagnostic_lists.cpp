#include "diagnostics/diagnostic_lists.h"

#include <prolarch/dao/date_time.h>

#include "session/basic_semantics.h"

namespace pgmedit::diagnostics {
namespace {

using F = ColumnForm;

std::vector<ListColumn> OverflowColumns() {
  std::vector<ListColumn> columns = {{"Assembly", "assembly", F::OverflowBoard}, {"Count", "counter"}};
  for (int packet = 1; packet <= 14; ++packet) {
    const std::string name = "Pkt" + std::to_string(packet);
    columns.push_back({name, name});
  }
  return columns;
}

std::string LoopBoardText(int64_t code) { return code >= 1 && code <= 10 ? "LIB " + std::to_string(code) : ""; }

}  // namespace

const std::array<ListDefinition, kDiagnosticLists>& DiagnosticLists() {
  static const std::array<ListDefinition, kDiagnosticLists> lists = {{
      {DiagnosticList::CbeErrors, "CBE Errors", "fplstCbeErrors", "GetDiagnosticCbeErrorData",
       "qryGetDiagnosticCbeErrors",
       {{"Loop", "LoopID"}, {"Type", "TypeOfDevice", F::DeviceType}, {"Timestamp", "TimeStamp", F::DateTime},
        {"CBE Address", "AddressOfCbe"}},
       "No CBE diagnostic data exists for this node in the current database."},
      {DiagnosticList::RebootTimes, "Reboot Times", "fplstRebootTimes", "GetDiagnosticRebootTimes",
       "qryGetDaignosticRebootTimes",
       {{"Reboot Type", "TypeOfReboot", F::RebootType}, {"Index", "ArrayIdx"}, {"Timestamp", "TimeStamp", F::DateTime}},
       "No Reboot diagnostic data exists for this node in the current database."},
      {DiagnosticList::SoftwareClearTimes, "Software Clear Times", "fplstSoftwareClearTimes",
       "GetDiagnosticSoftwareClearTimes", "qryGetDiagnosticSoftwareClearTimes",
       {{"Index", "ArrayIdx"}, {"Timestamp", "TimeStamp", F::DateTime}, {"Patt1", "ValidPattern1"},
        {"Patt 2", "ValidPattern2"}, {"Patt 3", "ValidPattern3"}, {"Patt 4", "ValidPattern4"},
        {"Patt 5", "ValidPattern5"}},
       "No Software Clear Times diagnostic data exists for this node in the current database."},
      {DiagnosticList::TypeIdErrors, "Type ID Errors", "fplstTypeIdErrors", "GetDiagnosticTypeIdErrors",
       "qryGetDiagnosticTypeIdErrors",
       {{"Loop ID", "LoopID"}, {"Dev Type", "TypeOfDevice", F::DeviceType}, {"Timestamp", "TimeStamp", F::DateTime},
        {"Address of Status 0", "AddressOfStatus0"}},
       "No Type ID diagnostic data exists for this node in the current database."},
      {DiagnosticList::ValidPatterns, "Valid Patterns", "fplstValidPatterns", "GetDiagnosticValidPatterns",
       "qryGetDiagnosticValidPatterns",
       {{"Assembly", "assembly", F::Board}, {"Bank", "Bank"}, {"Valid Pattern", "ValidPatternAsciiHex"},
        {"Saved Value 1", "SavedValueAsciiHex1"}, {"Saved Value 2", "SavedValueAsciiHex2"},
        {"Saved Cnt 1", "SavedCount1"}, {"Saved Cnt 2", "SavedCount2"}},
       "No Valid Pattern data exists for this node in the current database."},
      {DiagnosticList::CommFailMsg, "Comm Fail Messages", "fplstCommFailMsg", "GetDiagnosticCommFailureMessages",
       "qryGetDiagnosticCommFailMessages",
       {{"Index", "FailMessageIdx"}, {"Msg Dest", "MessageDestination", F::Board}, {"Comm Fail Type", "CommFailType"},
        {"Msg Source", "messageSource", F::LoopBoard}, {"Scb Addr", "ScbAddress"}, {"Msg Size", "MessageSize"},
        {"Msg Type", "MessageType"}, {"Packet Size", "PacketSize"}, {"Checksum", "Checksum"}},
       "No Comm Failure Messages data exists for this node in the current database."},
      {DiagnosticList::CommErrors, "Comm Errors", "fplstCommErrors", "GetDiagnosticCommErrors",
       "qryGetDiagnosticCommErrors",
       {{"Error Type", "TypeOfCommErr", F::CommErrorType}, {"Assembly", "assembly", F::LoopBoard}, {"Count", "Count"}},
       "No Comm Error data exists for this node in the current database."},
      {DiagnosticList::AssemblyErrors, "Assembly Errors", "fplstAssemblyErrors", "GetDiagnosticAssemblyErrors",
       "qryGetDiagnosticAssemblyErrors",
       {{"Assembly", "assembly", F::Board}, {"Info 1", "HighestQueue"}, {"Info 2", "HeadSave"}, {"Info 3", "TailSave"},
        {"Info 4", "WatchdogUpdateCount"}},
       "No Assembly Error data exists for this node in the current database."},
      {DiagnosticList::Overflow, "Overflow", "fplstOverflow", "GetDiagnosticOverflowData", "qryGetDiagnosticOverflowData",
       OverflowColumns(), "No Overflow data exists for this node in the current database."},
  }};
  return lists;
}

std::string DateTimeText(const prolarch::dao::Value& value) {
  return basic::GeneralDateText(prolarch::dao::ParseDateTime(value.AsText()));
}

const ListDefinition& Definition(DiagnosticList list) { return DiagnosticLists()[static_cast<size_t>(list)]; }

std::string CodeText(ColumnForm table, int64_t code) {
  switch (table) {
    case F::DeviceType:
      return code == 1 ? "Detector" : code == 2 ? "Module" : code == 3 ? "Zone" : "";
    case F::RebootType:
      return code == 1 ? "Software" : code == 2 ? "Por" : code == 3 ? "Comm Down" : "";
    case F::CommErrorType:
      return code == 1 ? "Init Msg Repeat" : code == 2 ? "Comm Fail" : code == 3 ? "Comm Down" : "";
    case F::Board:
      return code == 2 ? "QB" : code == 3 ? "CPU" : code == 4 ? "DIA" : "";
    case F::LoopBoard:
      return code == 0 ? "DIA" : code == 11 ? "QB" : LoopBoardText(code);
    case F::OverflowBoard:
      return code == 11 ? "QB" : code == 12 ? "CPU" : code == 13 ? "DIA" : LoopBoardText(code);
    case F::Value:
    case F::DateTime:
      return "";
  }
  return "";
}

std::string ListLine(const ListDefinition& list, const prolarch::dao::Recordset& rows) {
  std::string line;
  for (const ListColumn& column : list.columns) {
    if (&column != &list.columns.front()) line += '\t';
    const prolarch::dao::Value value = rows.Field(column.source);
    if (value.IsNull()) continue;
    switch (column.form) {
      case F::Value: line += value.AsText(); break;
      case F::DateTime: line += DateTimeText(value); break;
      default: line += CodeText(column.form, value.AsInt64()); break;
    }
  }
  return line;
}

}  // namespace pgmedit::diagnostics
