#include "old_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>

namespace old_fixture {

using prolarch::dao::Database;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

const std::vector<NodeSetting>& NodeOneSettings() {
  static const std::vector<NodeSetting> settings = {
      {"Job Name", "North wing", "Job Name", "North wing"},
      {"PWRX Installed", 3, "PWRX Installed", 3},
      {"Alarm Verification Time", 20, "Alarm Verification Time", 20},
      {"Lib Det", 11, "Lib Det", 11},
      {"Lib Mon", 12, "Lib Mon", 12},
      {"Lib Ctrl", 13, "Lib Ctrl", 13},
      {"Drift Dilution", 4, "Drift Dilution", 4},
      {"Pre Signal Delay", 5, "Pre Signal Delay", 5},
      {"Silence Inhibit Time", 60, "Silence Inhibit Time", 60},
      {"Cut Out Time", 7, "Cut Out Time", 7},
      {"Boundary", 150, "Zone Boundary", 150},
      {"Software Control", 9, "Software Control", 9},
      {"Database Identifier", 123456, "Database Identifier", 123456},
      {"Battery Type", 2, "Battery Type", 2},
      {"Battery Capacity", 17, "Battery Capacity", 17},
      {"Battery Standby", 3, "Battery Standby", 3},
      {"High Detector Zone", 21, "High Detector Zone", 21},
      {"Low Detector Zone", 22, "Low Detector Zone", 22},
      {"DIALCOM Address", 8, "DIALCOM Address", 8},
      {"Terminal Supervision", -1, "Terminal Supervision", -1},
      {"Printer Supervision", -1, "Printer Supervision", -1},
      {"Status Line Enabled", -1, "Status Line Enabled", -1},
      {"Key Lock", -1, "Key Lock", -1},
      {"Local Panel Printer", -1, "Local Panel Printer", -1},
      {"Print Control Point", -1, "Print Control Point", -1},
      {"NONA / NOA Reporting", -1, "NONA / NOA Reporting", -1},
      {"Z8 Devices", -1, "Z8 Devices", -1},
      {"Screen Saver Enabled", -1, "Screen Saver Enabled", -1},
      {"Multi Line CRT Enabled", -1, "Multi Line CRT Enabled", -1},
      {"NFPA 72A", -1, "NFPA 72A", -1},
      {"NFPA 72B", -1, "NFPA 72B", -1},
      {"NFPA 72C", -1, "NFPA 72C", -1},
      {"NFPA 72D", -1, "NFPA 72D", -1},
      {"NFPA 71", -1, "NFPA 71", -1},
      {"NFPA RCV", -1, "NFPA RCV", -1},
      {"Event Reminder", -1, "Event Reminder", -1},
      {"Device Blink", -1, "Device Blink", 0},
      {"MIN Ch A Low / High", -1, "TXB Ch A Low / High", -1},
      {"TXB Ch B Low / High", -1, "TXB Ch B Low / High", -1},
      {"Style 7", -1, "Dual Port", -1},
      {"TXB Supports Dual Port", 0, "TXB Supports Dual Port", 0, -1},
      {"QB 5512 installed", 0, "QB 5512 installed", 0, -1},
      {"Printer Error Continue", -1, "Printer Error Continue", -1},
      {"Bi-Direction Copy Enabled", -1, "Bi-Direction Copy Enabled", -1},
      {"Redirect Reports to CRT", -1, "Redirect Reports to CRT", -1},
      {"Printer Trouble Inhibit", -1, "Printer Trouble Inhibit", -1},
      {"Security Module Reporting", -1, "Security Module Reporting", -1},
      {"Drift Compensation", -1, "Drift Compensation", -1},
      {"Pager", -1, "Pager", -1},
      {"Modem", -1, "Modem", -1},
      {"Pre-Alarm", -1, "Pre-Alarm", -1},
      {"Rapid Polling Enabled", -1, "Rapid Polling Enabled", -1},
      {"RMX Enabled", -1, "RMX Enabled", -1},
      {"Database Revision", 2.5, "Database Revision", 2.5},
      {"Backup Node", 7, "Backup Node", 7},
      {"QX7391", 0, "QX7391 Database", 0},
      {"Daylight Savings Time", 0, "DaylightSaving", 0, -1},
      {"ANX Supervisory", -1, "ANX Supervisory", -1, 0},
      {"Detector Verification Count", 6, "Detector Verification Count", 6, 0},
      {"TimeSync", -1, "TimeSync", -1, 0},
      {"ASR Lockout", -1, "AsrLockout", -1, 0},
      {"ASR Lockout During LAN Failure", 0, "AsrLanFail", 0, -1},
      {"InternationalAlarm", -1, "InternationalAlarm", -1, 0},
      {"HighRateBatteryCharge", -1, "HighRateBatteryCharge", -1, 0},
      {"ImprovedDiagnosticPresent", -1, "ImprovedDiagnosticsPresent", -1, 0},
      {"SignalSilenceInhibitMode", 1, "SignalSilenceInhibitMode", 1, 0},
  };
  return settings;
}

Catalogue ReadCatalogue(Database& db) {
  auto first = [&](const char* where) {
    return db
        .OpenRecordset(std::string("SELECT min([Type]) AS T FROM [Device Types] WHERE ") + where, RecordsetType::Snapshot)
        .Field("T")
        .AsInt32();
  };
  return {first("[Group ID] IN (1, 4) AND [Type] NOT IN (41, 56)"), first("[Group ID] NOT IN (1, 4)")};
}

std::vector<OldPoint> Points(const Catalogue& c) {
  return {
      // node loop device sensitivity installed type tracking -> type device sensitivity tracking
      {1, 0, 17, "H", true, c.otherType, true, 3, 17, 1, true},        // a zone
      {1, 2, 105, "L", true, c.fireAlarmType, true, 2, 5, 2, false},   // a module; fire alarm
      {1, 2, 100, "M", true, c.otherType, false, 1, 100, 0, false},    // 100 is still a detector
      {1, 1, 42, "h", true, c.otherType, true, 1, 42, 0, true},
      {1, 1, 43, Value(), true, c.fireAlarmType, false, 1, 43, 0, false},
      {1, 1, 44, "H", false, c.otherType, true, 0, 0, 0, false},       // not installed
      {2, 1, 5, "L", true, c.fireAlarmType, true, 1, 5, 2, false},     // fire alarm of a node without NFPA 72A
  };
}

void MakeOldDatabase(const std::string& templateFolder, const char* templateName, const std::string& path) {
  prolarch::dao::CopyDatabaseFile(templateFolder + "/" + templateName, path, true);
  Database db = Database::Open(path);
  db.Execute("INSERT INTO [Nodes] ([Node ID]) VALUES (1), (2), (3)");
  for (const NodeSetting& s : NodeOneSettings())
    if (db.FieldExists("Nodes", s.oldColumn))
      db.Execute("UPDATE [Nodes] SET [" + std::string(s.oldColumn) + "] = ? WHERE [Node ID] = 1", {s.written});
  db.Execute("UPDATE [Nodes] SET [Job Name] = 'South', [NFPA 72A] = 0, [Device Blink] = 0 WHERE [Node ID] = 2");
  db.Execute("UPDATE [Nodes] SET [NFPA 72A] = NULL, [Device Blink] = NULL WHERE [Node ID] = 3");

  db.Execute("INSERT INTO [Loops] VALUES (1, 1, -1), (1, 2, 0), (2, 1, NULL)");
  const Catalogue catalogue = ReadCatalogue(db);
  for (const OldPoint& p : Points(catalogue))
    db.Execute(
        "INSERT INTO [Devices] ([Node ID], [Loop ID], [Device ID], [Sensitivity], [Installed], [Type], [Tracking], "
        "[Trouble Type], [CBE_Ascii], [CCBE_Ascii], [Device Label], [Annun ID], [Annun Point ID], [Verify Counter], "
        "[Alarm Level], [Forward Activated], [Detector Verification / Silence], [Disable / Offhook], "
        "[DayNight / WalkTest]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 2, 3, -1, 0, -1, 0)",
        {p.node, p.loop, p.device, p.sensitivity, p.installed ? Value(-1) : Value(0), p.type, p.tracking,
         p.device % 7, "(Z" + std::to_string(p.device) + ")", "(N1Z" + std::to_string(p.device) + ")",
         "P" + std::to_string(p.device), p.device % 64});
  // Installed left empty counts as installed.
  db.Execute("UPDATE [Devices] SET [Installed] = NULL WHERE [Node ID] = 2");
  db.Execute("INSERT INTO [Annunciators] VALUES (1, 3, 'Lobby')");
  db.Execute("INSERT INTO [AnnunciatorPoints] VALUES (1, 3, 12, 5, -1, 0)");
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace old_fixture
