#include "compare/system_data_comparison.h"

#include <array>
#include <string>
#include <string_view>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

#include "session/basic_semantics.h"

namespace pgmedit {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

// How a setting's stored value is written into "A" and "B".
enum class ValueText {
  YesNo,
  YesNoInverted,  // the column holds true when the devices do not blink
  HighLow,
  Number,
  NumberTimes8,  // the column stores the time divided by 8
  BatteryType,
  StandbyHours,
  Region,
  StampPair,  // "Date Stamp" and "Time Stamp", written together
};

// The schema versions that carry a setting (an open database's version 0 is the latest).
enum class Since { Always, Version282, Version30 };

struct Setting {
  const char* label;
  const char* column;
  ValueText text;
  Since since = Since::Always;
  const char* olderColumn = nullptr;  // read where the work file lacks `column`
};

constexpr std::array kSettings{
    Setting{"NFPA 72A", "NFPA 72A", ValueText::YesNo},
    Setting{"NFPA 72B", "NFPA 72B", ValueText::YesNo},
    Setting{"NFPA 72C", "NFPA 72C", ValueText::YesNo},
    Setting{"NFPA 72D", "NFPA 72D", ValueText::YesNo},
    Setting{"NFPA 71", "NFPA 71", ValueText::YesNo},
    Setting{"NFPA RCV", "NFPA RCV", ValueText::YesNo},
    Setting{"Event Reminder", "Event Reminder", ValueText::YesNo},
    Setting{"Device Blink", "Device Blink", ValueText::YesNoInverted},
    Setting{"TXB Ch A", "TXB Ch A Low / High", ValueText::HighLow},
    Setting{"TXB Ch B", "TXB Ch B Low / High", ValueText::HighLow},
    Setting{"Dual Data Port", "Dual Port", ValueText::YesNo},
    Setting{"TXB Supports Dual Port", "TXB Supports Dual Port", ValueText::YesNo, Since::Version30},
    Setting{"QB 5512 Installed", "QB 5512 installed", ValueText::YesNo, Since::Version30},
    Setting{"Terminal Supervision", "Terminal Supervision", ValueText::YesNo},
    Setting{"Printer Supervision", "Printer Supervision", ValueText::YesNo},
    Setting{"Status Line Enabled", "Status Line Enabled", ValueText::YesNo},
    Setting{"Aux. Printer Monitor", "Local Panel Printer", ValueText::YesNo},
    Setting{"Control Module Report", "Print Control Point", ValueText::YesNo},
    Setting{"NONA / NOA Print", "NONA / NOA Reporting", ValueText::YesNo},
    Setting{"Led Latching", "Z8 Devices", ValueText::YesNo},
    Setting{"Redirect Reports to CRT", "Redirect Reports to CRT", ValueText::YesNo},
    Setting{"Printer Trouble Inhibit", "Printer Trouble Inhibit", ValueText::YesNo},
    Setting{"Printer Error Continue", "Printer Error Continue", ValueText::YesNo},
    Setting{"Bi-Direction Copy Enabled", "Bi-Direction Copy Enabled", ValueText::YesNo},
    Setting{"SACM/SEQM Reporting", "Security Module Reporting", ValueText::YesNo},
    Setting{"Drift Compensation", "Drift Compensation", ValueText::YesNo},
    Setting{"Pre-Alarm Enabled", "Pre-Alarm", ValueText::YesNo},
    Setting{"Pager", "Pager", ValueText::YesNo},
    Setting{"Modem", "Modem", ValueText::YesNo},
    Setting{"Rapid Polling Enabled", "Rapid Polling Enabled", ValueText::YesNo},
    Setting{"ANX Supervisory", "ANX Supervisory", ValueText::YesNo, Since::Version282},
    Setting{"Detector Verification Count", "Detector Verification Count", ValueText::Number, Since::Version282},
    Setting{"RMX Enabled", "RMX Enabled", ValueText::YesNo},
    Setting{"Silence Inhibit Time", "Silence Inhibit Time", ValueText::Number},
    Setting{"Cut Out Time", "Cut Out Time", ValueText::NumberTimes8},
    Setting{"Boundary", "Zone Boundary", ValueText::Number},
    Setting{"PWRX Installed", "PWRX Installed", ValueText::Number},
    Setting{"Alarm Verifiacation Time", "Alarm Verification Time", ValueText::Number},
    Setting{"DIALCOM Address", "DIALCOM Address", ValueText::Number},
    Setting{"High Detector Zone", "High Detector Zone", ValueText::Number},
    Setting{"Low Detector Zone", "Low Detector Zone", ValueText::Number},
    Setting{"Lib Det", "Lib Det", ValueText::Number},
    Setting{"Lib Mon", "Lib Mon", ValueText::Number},
    Setting{"Lib Ctrl", "Lib Ctrl", ValueText::Number},
    Setting{"Battery Type", "Battery Type", ValueText::BatteryType},
    Setting{"Battery Capacity", "Battery Capacity", ValueText::Number},
    Setting{"Battery Standby", "Battery Standby", ValueText::StandbyHours},
    Setting{"Time Synchronization", "TimeSync", ValueText::YesNo, Since::Version282},
    Setting{"Date Stamp", "Date Stamp", ValueText::StampPair},
    Setting{"Dayight Savings Time", "DaylightSaving", ValueText::YesNo, Since::Version30, "Daylight Savings Time"},
    Setting{"ASR Lockout", "AsrLockout", ValueText::YesNo, Since::Version30, "ASR Lockout"},
    Setting{"ASR Lockout During Lan Failure", "AsrLanFail", ValueText::YesNo, Since::Version30,
            "ASR Lockout During Lan Failure"},
    Setting{"International Alarm", "InternationalAlarm", ValueText::YesNo, Since::Version30},
    Setting{"HighRateBatteryCharge", "HighRateBatteryCharge", ValueText::YesNo, Since::Version30},
    Setting{"Signal Silence Inhibit Mode", "SignalSilenceInhibitMode", ValueText::Region, Since::Version30},
};

// From this setting on, a failing step is passed over and the next one taken.
constexpr std::string_view kFirstForgivingSetting = "Dayight Savings Time";

bool Compared(Since since, double version) {
  switch (since) {
    case Since::Always: return true;
    case Since::Version282: return version == 0 || version >= 2.82;
    case Since::Version30: return version == 0 || version >= 3.0;
  }
  return false;
}

bool IsTruth(ValueText text) {
  return text == ValueText::YesNo || text == ValueText::YesNoInverted || text == ValueText::HighLow;
}

// Two stored values differ only when both are there: a Null is never a difference.
bool Differ(const Value& a, const Value& b, ValueText text) {
  if (a.IsNull() || b.IsNull()) return false;
  if (IsTruth(text)) return a.AsBool() != b.AsBool();
  if (text == ValueText::StampPair) return a.AsText() != b.AsText();
  return a.AsDouble() != b.AsDouble();
}

std::string Text(const Value& value, ValueText text) {
  using basic::NumberText;
  switch (text) {
    case ValueText::YesNo: return YesNO(value);
    case ValueText::YesNoInverted: return value.IsNull() ? "No" : YesNO(!value.AsBool());
    case ValueText::HighLow: return !value.IsNull() && value.AsBool() ? "High" : "Low";
    case ValueText::Number: return NumberText(value.AsInt32());
    case ValueText::NumberTimes8: return NumberText(value.AsInt32() * 8);
    case ValueText::BatteryType: return value.AsInt32() == 2 ? "NiCad" : "Lead";
    case ValueText::StandbyHours: {
      constexpr std::array<const char*, 4> kHours{"4", "24", "48", "60"};
      const int32_t code = value.AsInt32();
      return code >= 0 && code < 4 ? kHours[code] : NumberText(code);
    }
    case ValueText::Region: return value.AsInt32() == 0 ? "USA" : "Canada";
    case ValueText::StampPair: break;
  }
  return {};
}

// The stamps as "YYYY-MM-DD" and "HH:MM:SS"; a Null stamp as an empty text.
std::string DatePart(const Value& stamp) { return std::string(stamp.TextView().substr(0, 10)); }
std::string TimePart(const Value& stamp) {
  const std::string_view text = stamp.TextView();
  return text.size() >= 19 ? std::string(text.substr(11, 8)) : std::string();
}

class TempNodes {
public:
  explicit TempNodes(Database& db) : db_(db) {
    db_.Execute("CREATE TABLE [Temp_Nodes] ([Difference] VARCHAR(30), [A] VARCHAR(12), [B] VARCHAR(12))");
  }
  void Add(std::string_view label, const std::string& a, const std::string& b) {
    db_.Execute("INSERT INTO [Temp_Nodes] ([Difference], [A], [B]) VALUES (?, ?, ?)", {label, a, b});
  }

private:
  Database& db_;
};

void CompareStamps(const Recordset& nodeA, const Recordset& nodeB, TempNodes& table) {
  const Value dateA = nodeA.Field("Date Stamp"), dateB = nodeB.Field("Date Stamp");
  const Value timeA = nodeA.Field("Time Stamp"), timeB = nodeB.Field("Time Stamp");
  if (!Differ(dateA, dateB, ValueText::StampPair) && !Differ(timeA, timeB, ValueText::StampPair)) return;
  table.Add("Date Stamp", DatePart(dateA), DatePart(dateB));
  table.Add("Time Stamp", TimePart(timeA), TimePart(timeB));
}

void CompareSetting(const Setting& setting, const Recordset& nodeA, const Recordset& nodeB, TempNodes& table) {
  if (setting.text == ValueText::StampPair) return CompareStamps(nodeA, nodeB, table);
  const char* column =
      setting.olderColumn != nullptr && !nodeA.FieldExists(setting.column) ? setting.olderColumn : setting.column;
  const Value a = nodeA.Field(column);
  const Value b = nodeB.Field(column);
  if (Differ(a, b, setting.text)) table.Add(setting.label, Text(a, setting.text), Text(b, setting.text));
}

Recordset NodeRow(Database& db, int16_t node) {
  // The first row is current; a node without a row gives 3021 at its first setting.
  return db.OpenRecordset("SELECT * FROM [QX7391 System Data] WHERE [Node ID] = ?", RecordsetType::Dynaset,
                          std::array{Value(node)});
}

}  // namespace

const char* YesNO(const Value& inA) { return !inA.IsNull() && inA.AsBool() ? "Yes" : "No"; }

void CompareSystemData(Database& workFile, double openDbVersion) {
  const Recordset nodeA = NodeRow(workFile, 1);
  const Recordset nodeB = NodeRow(workFile, 2);
  // One transaction: a commit per row made the table cost most of the comparison.
  prolarch::dao::Transaction transaction(workFile);
  TempNodes table(workFile);
  bool forgiving = false;
  try {
    for (const Setting& setting : kSettings) {
      forgiving = forgiving || setting.label == kFirstForgivingSetting;
      if (!Compared(setting.since, openDbVersion)) continue;
      try {
        CompareSetting(setting, nodeA, nodeB, table);
      } catch (const DaoError&) {
        if (!forgiving) throw;
        // A work file without the setting's column, or a row refused: the next setting is compared.
      }
    }
  } catch (const DaoError&) {
    transaction.Commit();  // the rows written before the failure stay
    throw;
  }
  transaction.Commit();
}

}  // namespace pgmedit
