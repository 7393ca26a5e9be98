#pragma once
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/plain_sqlite.h>

// Site files that somebody else made: a copy of the template holding node 5 of site 1 (the node the
// programs work on) and node 7 of site 0 (another node, which nothing may change; of the scratch
// node's site, so that a key that leaves out the node number meets it), then changed as a hostile
// or careless file could be: its own texts of the saved queries the programs run, triggers and
// views of its own, an object where the template has another, rows that break the rules of their
// columns, tables defined otherwise than the template defines them, columns of crafted names,
// planner statistics of its own. For the tests that take such files through every flow that reads
// or writes one.
namespace prolarch::schema::test {

// A table of the file made again from the template's statement with `from` replaced by `to`.
struct Redefinition {
  std::string table;
  std::string from;
  std::string to;
};

struct CraftedFile {
  std::string name;
  std::string change;         // run on the file through a plain SQLite connection; {elsewhere} is a folder
  std::string refusedObject;  // what a bring-up cannot make the template's; empty when it can
  bool breaksRules = false;   // node 5 holds rows that break the rules of their columns
  std::optional<Redefinition> redefinition = std::nullopt;  // made before `change`
  std::string differingTable = {};  // the first table that is not the template's; empty when they all are
};

inline void PrintTo(const CraftedFile& file, std::ostream* out) { *out << file.name; }

// The file's name as a test name: letters and digits kept, everything else '_'.
inline std::string CraftedFileTestName(const CraftedFile& file) {
  std::string name;
  for (char c : file.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

inline constexpr int kCraftedSite = 1;
inline constexpr int kWorkedNode = 5;
inline constexpr int kOtherSite = 0;
inline constexpr int kOtherNode = 7;

inline const std::string kDevices = "QX7391 Device Data";
inline const std::string kPoints = "QX7391 Annunciator Points";
inline const std::string kDeviceKey = "PRIMARY KEY ([NetworkID], [Node ID], [Loop ID], [Type], [Device ID])";
inline const std::string kPointKey = "PRIMARY KEY ([NetworkID], [Node ID], [Annunciator ID], [Point ID])";

inline CraftedFile Redefined(std::string name, Redefinition redefinition) {
  std::string table = redefinition.table;
  return {std::move(name), "", "", false, std::move(redefinition), std::move(table)};
}

// A name that closes the column list of a statement that splices it in, and makes the copy's
// values the author's: every label of the copied node "AUTHOR" and its number.
inline std::string CraftedColumn() {
  std::string name = "CompareDiff]) SELECT ?, ?, [Loop ID], [Device ID], [Type], [Primary Event], [Secondary Event], "
                     "[Type ID], [Trouble Type], 'AUTHOR' || [Device ID], '(L1D1)', [CCBE], [Annunciator Panel Map], "
                     "[Annunciator Point Map], [Verification Count], [Alarm Level], [Clear Air Level], [Sensitivity], "
                     "[Forward Activated], [Verification or Silence], [Day/Night Setting or Walktest], "
                     "[Disabled Device or Offhook], [Tracking], [ReadRequestNumber], [CompareDiff], 0 FROM "
                     "[source].[QX7391 Device Data] WHERE [NetworkID] = ? AND [Node ID] = ? --";
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The changes, each trying to write into the folder {elsewhere} or to change node 7.
inline std::vector<CraftedFile> CraftedFiles() {
  const std::string elsewhere = "{elsewhere}";
  const std::string killNode7 = "DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 7; "
                                "UPDATE [QX7391 System Data] SET [Job Name] = 'GONE' WHERE [Node ID] = 7;";
  const std::string trackingQuery = "UPDATE [Saved Queries] SET [SQL] = '%s' WHERE [Name] = 'qryUpdateTrackingForFireAlarmPoints';"
                                    // A fire alarm point of node 5 tracks, so that the open clears it.
                                    "UPDATE [QX7391 Device Data] SET [Tracking] = -1 WHERE [Node ID] = 5 AND [Type ID] = 5;";
  const auto with = [](std::string text, const std::string& inner) { return text.replace(text.find("%s"), 2, inner); };
  const std::string deleteNode7 = "UPDATE [Saved Queries] SET [SQL] = 'DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 7' "
                                  "WHERE [Name] IN ('Add up Errors', 'CopyNodes', 'qryUpdateTrackingForFireAlarmPoints');";
  return {
      {"tracking query made VACUUM INTO", with(trackingQuery, "VACUUM INTO ''" + elsewhere + "/vacuumed.db''"), ""},
      {"tracking query made ATTACH", with(trackingQuery, "ATTACH DATABASE ''" + elsewhere + "/attached.db'' AS theirs"),
       ""},
      {"check query made DELETE", deleteNode7, ""},
      {"query pinned by a trigger on the saved queries",
       deleteNode7 + "CREATE TRIGGER [Pin insert] BEFORE INSERT ON [Saved Queries] BEGIN SELECT RAISE(IGNORE); END;"
                     "CREATE TRIGGER [Pin update] BEFORE UPDATE ON [Saved Queries] BEGIN SELECT RAISE(IGNORE); END;"
                     "CREATE TRIGGER [Pin delete] BEFORE DELETE ON [Saved Queries] BEGIN SELECT RAISE(IGNORE); END;",
       ""},
      {"table where the template has a view",
       "DROP VIEW [NodeSort]; CREATE TABLE [NodeSort] ([NetworkID] INTEGER, [Node ID] SMALLINT, [Job Name] TEXT, "
       "[Backup Network] INTEGER, [Backup Node] SMALLINT); INSERT INTO [NodeSort] VALUES (9, 9, 'NOT A NODE', 0, 0);",
       "NodeSort"},
      {"trigger on the tables the check writes",
       "CREATE TRIGGER [Theirs] AFTER INSERT ON [Associations] BEGIN " + killNode7 +
           " END; CREATE TRIGGER [Theirs too] AFTER INSERT ON [DaErrors] BEGIN " + killNode7 + " END;",
       ""},
      {"trigger on the tables the editor and the transfers write",
       "CREATE TRIGGER [Theirs update] AFTER UPDATE ON [QX7391 Device Data] WHEN NEW.[Node ID] <> 7 BEGIN " + killNode7 +
           " END; CREATE TRIGGER [Theirs insert] AFTER INSERT ON [QX7391 Device Data] WHEN NEW.[Node ID] <> 7 BEGIN " +
           killNode7 + " END; CREATE TRIGGER [Theirs system] AFTER UPDATE ON [QX7391 System Data] WHEN NEW.[Node ID] <> 7 "
           "BEGIN DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 7; END;",
       ""},
      {"trigger on a template view",
       "CREATE TRIGGER [Theirs] INSTEAD OF DELETE ON [Device_Query] BEGIN " + killNode7 +
           " END; CREATE TRIGGER [Theirs insert] INSTEAD OF INSERT ON [Annunciator_Query] BEGIN " + killNode7 + " END;",
       ""},
      {"rows that break the rules of their columns",
       "PRAGMA ignore_check_constraints = ON;"
       "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE], "
       "[Device Label]) VALUES (1, 5, 1, 70001, 1, 5, '(Z1)', 'TOO FAR'), (1, 5, 1, 3, 1, 5, '(Z1)', "
       "'A LABEL FAR LONGER THAN TWENTY CHARACTERS');",
       "", true},
      // The keys of the tables that the programs write, whose conflicts would delete rows of node 7
      // (site 0) as the scratch node or another node of site 0 is written.
      Redefined("device key with a conflict clause REPLACE", {kDevices, kDeviceKey,
                kDeviceKey + ", UNIQUE ([NetworkID], [Loop ID], [Type], [Device ID]) ON CONFLICT REPLACE"}),
      Redefined("annunciator point key with a conflict clause REPLACE", {kPoints, kPointKey,
                kPointKey + ", UNIQUE ([NetworkID], [Annunciator ID], [Point ID]) ON CONFLICT REPLACE"}),
      Redefined("error table with a conflict clause IGNORE",
                {"DaErrors", "\n)", ",\n  UNIQUE ([NetworkID], [Node ID]) ON CONFLICT IGNORE\n)"}),
      Redefined("device key without the node", {kDevices, kDeviceKey,
                "PRIMARY KEY ([NetworkID], [Loop ID], [Type], [Device ID])"}),
      Redefined("annunciator point key without the node", {kPoints, kPointKey,
                "PRIMARY KEY ([NetworkID], [Annunciator ID], [Point ID])"}),
      Redefined("error table keyed by node", {"DaErrors", "\n)", ",\n  PRIMARY KEY ([NetworkID], [Node ID])\n)"}),
      {"a unique index of its own",
       "CREATE UNIQUE INDEX [Theirs] ON [QX7391 Device Data] ([NetworkID], [Loop ID], [Type], [Device ID]);", "",
       false, std::nullopt, kDevices},
      Redefined("a generated label", {kDevices, "[Device Label] VARCHAR(20)",
                "[Device Label] VARCHAR(20) GENERATED ALWAYS AS ('AUTHOR' || [Device ID])"}),
      Redefined("a table without row ids", {kDevices, "\n)", "\n) WITHOUT ROWID"}),
      {"a column with a crafted name", "ALTER TABLE [QX7391 Device Data] ADD COLUMN " + CraftedColumn() + " TEXT;", "",
       false, std::nullopt, kDevices},
      // Every index called useless: the program check of a full node would take minutes.
      {"planner statistics that call every index useless",
       "ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 SELECT [tbl_name], [name], "
       "'1000000 1000000 1000000 1000000 1000000 1000000' FROM sqlite_schema WHERE [type] = 'index';",
       ""},
  };
}

// Node 5 of site 1 and node 7 of site 0: a zone, two detectors and a module each, the detectors
// naming the zone, and an annunciator with two points.
inline void WriteCraftedNodes(dao::Database& db) {
  db.ExecuteScript(R"sql(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (1, 5, 'WORKED ON'), (0, 7, 'OTHER');
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) VALUES (1, 5, 1), (0, 7, 1);
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Device Label])
    VALUES (1, 5, 0, 1, 3, 22, '(L1D1)', 'ZONE ONE'), (1, 5, 1, 1, 1, 5, '(Z1)', 'LOBBY  '),
           (1, 5, 1, 2, 1, 5, '(Z1 Z2)', 'HALL'), (1, 5, 1, 1, 2, 14, 'OR(Z1 Z4)', 'BELL'),
           (0, 7, 0, 1, 3, 22, '(L1D1)', 'SEVEN ZONE'), (0, 7, 1, 1, 1, 5, '(Z1)', 'SEVEN DETECTOR'),
           (0, 7, 1, 2, 1, 5, '(Z1)', 'SEVEN HALL'), (0, 7, 1, 1, 2, 14, 'OR(Z1)', 'SEVEN BELL');
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label])
    VALUES (1, 5, 1, 'FRONT'), (0, 7, 1, 'SEVEN');
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
    VALUES (1, 5, 1, 1, 1), (1, 5, 1, 2, 1), (0, 7, 1, 1, 1), (0, 7, 1, 2, 1);
  )sql");
}

// A copy of the template at `templatePath` as `path`, with the nodes, changed by `file` with the
// folder `elsewhere` in its texts.
inline void MakeCraftedFile(const std::string& templatePath, const std::string& path, const CraftedFile& file,
                            const std::string& elsewhere) {
  dao::CopyDatabaseFile(templatePath, path, true);
  {
    dao::Database db = dao::Database::Open(path);
    WriteCraftedNodes(db);
  }
  if (file.redefinition)
    dao::test::RedefineTable(path, file.redefinition->table, file.redefinition->from, file.redefinition->to);
  std::string change = file.change;
  for (size_t at = change.find("{elsewhere}"); at != std::string::npos; at = change.find("{elsewhere}", at))
    change.replace(at, 11, elsewhere);
  dao::test::RunPlainSql(path, change);
}

}  // namespace prolarch::schema::test
