#include "revision_fixture.h"

#include <prolarch/dao/files.h>
#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/recordset.h>

namespace revision_fixture {

using prolarch::dao::Database;
using prolarch::dao::Value;

const std::vector<MissingSetting>& MissingSettings() {
  static const std::vector<MissingSetting> settings = {
      {"JCI QB-NET installed", -1}, {"DaylightSaving", -1}, {"SignalSilenceInhibitMode", 0}};
  return settings;
}

void MakeEarlierRevision(const std::string& templatePath, const std::string& path) {
  prolarch::dao::CopyDatabaseFile(templatePath, path, true);
  // The columns go as an earlier release never had them, through a plain connection: dropping a
  // column reads the file's views, which the layer's connections do not.
  std::string drops;
  for (const MissingSetting& s : MissingSettings())
    drops += "ALTER TABLE [QX7391 System Data] DROP COLUMN [" + std::string(s.column) + "];";
  prolarch::dao::test::RunPlainSql(path, drops + "ALTER TABLE [QX7391DiagMain] DROP COLUMN [CpuOverflowPacketType];");
  Database db = Database::Open(path);
  db.Execute("UPDATE Globals SET [Last Update] = '2001-01-01 00:00:00'");

  db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name], [NFPA 72A], [Lib Det], "
             "[Device Blink], [QB 5512 installed], [AsrLockout], [Time Stamp], [Date Stamp]) VALUES "
             "(1, 1, 'North', -1, 12, 0, -1, -1, '1899-12-30 01:02:03', '2001-02-03 00:00:00'), "
             "(1, 2, 'South', 0, 0, -1, 0, 0, NULL, NULL)");
  db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Backup Network], [Backup Node]) "
             "VALUES (0, 0, 3, 2)");
  db.Execute("INSERT INTO [QX7391 Loop Data] VALUES (1, 1, 1, -1, 1, 0), (1, 1, 2, 0, 0, 1), (1, 2, 1, NULL, 1, 1)");

  auto type = [&](const char* where) {
    return db
        .OpenRecordset(std::string("SELECT min([Type ID]) AS T FROM [QX7391DeviceType] WHERE ") + where,
                       prolarch::dao::RecordsetType::Snapshot)
        .Field("T");
  };
  const Value fireAlarm = type("[Group ID] IN (1, 4) AND [Type ID] NOT IN (41, 56)");
  const Value other = type("[Group ID] NOT IN (1, 4)");
  db.Execute("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
             "[Tracking], [Primary Event], [Clear Air Level], [CCBE], [Device Label], [Sensitivity]) VALUES "
             "(1, 1, 1, 7, 1, ?, -1, 5, 9, '(N1Z2)', 'SMOKE', 2), (1, 2, 1, 8, 2, ?, -1, 6, 0, NULL, 'BELL', 0), "
             "(1, 2, 1, 9, 1, ?, -1, 0, 4, '()', 'HEAT', 1), (1, 1, 0, 12, 3, 0, 0, 0, 0, '(N1Z3)', 'ZONE', 0)",
             {fireAlarm, other, fireAlarm});
  db.Execute("INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label], "
             "[ReadRequestNumber]) VALUES (1, 1, 2, 'LOBBY', 4)");
  db.Execute("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], "
             "[Type ID], [Red LED], [Yellow LED]) VALUES (1, 1, 2, 17, 3, 0, -1)");

  for (int node : {1, 2}) {
    db.Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID], [DiagnosticAreaLastClear], [HighestStackLevel], "
               "[InitCbeTime], [DiaOverflowPacketType], [TypeIdErrorAddress]) VALUES (1, ?, NULL, ?, "
               "'2020-05-06 07:08:09', 3, -2)",
               {node, 10 + node});
    db.Execute("INSERT INTO [QX7391DiagRebootTimes] VALUES (1, ?, 1, 1, NULL), (1, ?, 2, 1, '2020-01-02 03:04:05')",
               {node, node});
    db.Execute("INSERT INTO [QX7391DiagOverflow] ([NetworkID], [NodeID], [Assembly], [Counter], [Pkt1], [Pkt14]) "
               "VALUES (1, ?, 12, 3, 255, 7)",
               {node});
    db.Execute("INSERT INTO [QX7391DiagCommErrs] ([NetworkID], [NodeID], [TypeOfCommErr], [Assembly], [Count]) "
               "VALUES (1, ?, 2, 5, 9)",
               {node});
  }
}

const std::vector<Setting>& NodeFiveSettings() {
  static const std::vector<Setting> settings = {
      {"Job Name", "Tower", 2.77, Value()},
      {"Zone Boundary", 150, 2.77, Value()},
      {"Lib Det", 9, 2.77, Value()},
      {"Database Identifier", 4242, 2.77, Value()},
      {"Device Blink", 0, 2.77, Value()},
      {"TXB Ch A Low / High", -1, 2.77, Value()},
      {"Dual Port", -1, 2.77, Value()},
      {"QX7391 Database", 0, 2.77, Value()},
      {"NFPA 72B", -1, 2.77, Value()},
      {"ANX Supervisory", -1, 2.82, 0},
      {"Detector Verification Count", 7, 2.82, 0},
      {"TimeSync", -1, 2.82, 0},
      {"InternationalAlarm", -1, 3.0, 0},
      {"HighRateBatteryCharge", -1, 3.0, 0},
      {"DaylightSaving", 0, 3.0, -1},
      {"AsrLockout", -1, 3.0, 0},
      {"AsrLanFail", 0, 3.0, -1},
      {"TXB Supports Dual Port", 0, 3.0, -1},
      {"QB 5512 installed", 0, 3.0, -1},
      {"NetworkID", 2, 0, 0},
      {"JCI QB-NET installed", -1, 0, 0},
      {"SignalSilenceInhibitMode", 1, 0, 0},
      {"ImprovedDiagnosticsPresent", -1, 0, 0},
  };
  return settings;
}

void MakeCurrentDatabase(const std::string& templatePath, const std::string& path) {
  prolarch::dao::CopyDatabaseFile(templatePath, path, true);
  Database db = Database::Open(path);
  db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (2, 5)");
  for (const Setting& s : NodeFiveSettings())
    db.Execute("UPDATE [QX7391 System Data] SET [" + std::string(s.column) + "] = ? WHERE [Node ID] = 5", {s.written});
  db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Device Blink]) VALUES (2, 6, -1)");
  db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Backup Network], [Backup Node]) "
             "VALUES (0, 0, 2, 5)");
  db.Execute("INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID], [Style4/6]) VALUES "
             "(2, 5, 1, -1), (2, 6, 1, 0), (0, 0, 1, -1)");
  db.Execute("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
             "[Sensitivity], [Device Label]) VALUES "
             "(2, 5, 1, 99, 2, 14, 0, 'MODULE 99'), (2, 5, 0, 240, 3, 22, 0, 'ZONE 240'), "
             "(2, 5, 1, 1, 1, 5, 1, 'HIGH'), (2, 5, 1, 2, 1, 5, 2, 'LOW'), (2, 5, 1, 3, 1, 5, 3, 'ODD'), "
             "(0, 0, 1, 1, 1, 5, 1, 'SCRATCH')");
  db.Execute("INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES "
             "(2, 5, 3, 'LOBBY'), (0, 0, 3, 'SCRATCH')");
  db.Execute("INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID], "
             "[Red LED], [Yellow LED]) VALUES (2, 5, 3, 12, 7, 0, -1)");
}

std::vector<std::vector<Value>> Rows(Database& db, const std::string& table, const std::vector<std::string>& columns) {
  std::vector<std::vector<Value>> rows;
  for (prolarch::dao::Recordset rs =
           db.OpenRecordset("SELECT * FROM [" + table + "] ORDER BY rowid", prolarch::dao::RecordsetType::Snapshot);
       !rs.Eof(); rs.MoveNext()) {
    std::vector<Value> row;
    for (const std::string& column : columns) row.push_back(rs.Field(column));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> ColumnNames(Database& db, const std::string& table) {
  std::vector<std::string> names;
  for (const auto& field : db.Fields(table)) names.push_back(field.name);
  return names;
}

}  // namespace revision_fixture
