#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/dao/plain_sqlite.h>
#include <prolarch/dao/read_only_folder.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/template_tables.h>

#include "database/database_file_rules.h"
#include "database/database_open.h"
#include "database/editor_version_context.h"
#include "database_contents.h"
#include "earlier_build_queries.h"
#include "node_fixture.h"
#include "session/node_edit_backup.h"
#include "session/template_file.h"
#include "session_fixture.h"
#include "versions/database_conversion.h"
#include "versions/version_check.h"

namespace {

namespace fs = std::filesystem;
using namespace node_fixture;
using pgmedit::DatabaseMenus;
using pgmedit::OpenResult;
using pgmedit::PickResult;
using prolarch::dao::Database;
using prolarch::ui::Answer;

// The main window as the flow sees it: every status line and menu state, in order.
class RecordingFlowWindow final : public pgmedit::DatabaseFlowWindow {
public:
  void SetNote(const std::string& text) override { notes.push_back(text); }
  void ShowMenus(DatabaseMenus shown) override { menus.push_back(shown); }

  std::vector<std::string> notes;
  std::vector<DatabaseMenus> menus;
};

class DatabaseFileTest : public SessionTest {
protected:
  std::vector<prolarch::ui::Call> Messages() const { return script_.CallsOf(prolarch::ui::Call::Kind::Message); }
  // The two picks that open a file for editing, each true when it took the file.
  std::vector<std::function<bool(const std::string&)>> OpensForEditing() {
    return {[this](const std::string& path) { return files_.OpenForEditing(path, window_) == OpenResult::OpenedWithNodes; },
            [this](const std::string& path) { return files_.PickMain(path) == PickResult::Taken; }};
  }

  RecordingFlowWindow window_;
  pgmedit::DatabaseFileRules files_{session_.Databases, session_.Options, script_};
};

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The fixture files of the flow, each made at `path`.
void MakeWithGlobals(const std::string& path, const char* create) { Database::Create(path).ExecuteScript(create); }

void MakeOldSchema(const std::string& path) {
  prolarch::dao::CopyDatabaseFile((fs::path(PROLARCH_TEMPLATE).parent_path() / "qx7391_277.dat").string(), path, true);
  Database(Database::Open(path)).Execute("INSERT INTO [Nodes] ([Node ID], [Job Name]) VALUES (4, 'Hall')");
}

void MakeOtherRevision(const std::string& path) {
  MakeEmptyDatabase(path);
  Database(Database::Open(path)).Execute("UPDATE Globals SET [Last Update] = '1999-01-01 00:00:00'");
}

// No nodes, but the diagnostics read from a node of network 0.
void MakeDiagnosticsOnly(const std::string& path) {
  MakeEmptyDatabase(path);
  Database(Database::Open(path))
      .Execute("INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID], [HighestStackLevel]) VALUES (0, 1, 99)");
}

void MakeNewerRelease(const std::string& path) {
  MakeDatabase(path);
  Database(Database::Open(path)).Execute("UPDATE Globals SET DbVersion = DbVersion + 1");
}

// This level, stamped by a later release, with a table and a column that this release lacks.
void MakeLaterRevision(const std::string& path) {
  MakeDatabase(path);
  Database db = Database::Open(path);
  db.ExecuteScript("UPDATE Globals SET [Last Update] = '2025-01-10 00:00:00';"
                   "CREATE TABLE [QX7391 Event Log] ([NetworkID] INTEGER, [Text] VARCHAR(80));"
                   "ALTER TABLE [QX7391 Device Data] ADD COLUMN [Install Note] VARCHAR(40)");
}

// The device table under its name in other letters, as another program may have written it: one
// table to SQLite and so to the programs.
void MakeTableNamedInOtherLetters(const std::string& path) {
  MakeDatabase(path);
  prolarch::dao::test::RunPlainSql(path, "ALTER TABLE [QX7391 Device Data] RENAME TO [Renamed];"
                                         "ALTER TABLE [Renamed] RENAME TO [qx7391 device data]");
}

void MakeOnlyABackup(const std::string& path) {
  MakeEmptyDatabase(path);
  Database(Database::Open(path))
      .Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Backup Network], [Backup Node]) "
               "VALUES (0, 0, 3, 5)");
}

void MakeUnfinishedEdit(const std::string& path) {
  MakeDatabase(path);
  Database db = OpenAsEditor(path);
  pgmedit::BackupNodeForEdit(db, EditLockOf(db), 1, 2, pgmedit::SessionOptions{});
  db.Execute("DELETE FROM [QX7391 Device Data] WHERE [Node ID] = 2");
}

void MakeDamaged(const std::string& path) {
  MakeDatabase(path);
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2 / 4096 * 4096));
  file << std::string(8192, 'x');
}

TEST_F(DatabaseFileTest, WhatOpeningADatabaseForEditingGives) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // none: nothing chosen
    OpenResult result;
    std::vector<DatabaseMenus> menus;
    const char* message;  // the start of the one message shown, or nothing
    bool locked = false;  // held by another connection while it is opened
  };
  const Case cases[] = {
      {"current, with nodes", MakeDatabase, OpenResult::OpenedWithNodes, {DatabaseMenus::WithNodes}, nullptr},
      {"current, without nodes", MakeEmptyDatabase, OpenResult::OpenedEmpty, {DatabaseMenus::WithoutNodes}, nullptr},
      {"an unfinished edit", MakeUnfinishedEdit, OpenResult::OpenedWithNodes, {DatabaseMenus::WithNodes},
       "Warning: Node  2 was not properly saved on last edit.  Restoring... "},
      {"only the backup of an unfinished edit", MakeOnlyABackup, OpenResult::OpenedWithNodes,
       {DatabaseMenus::WithNodes}, "Warning: Node  5 was not properly saved on last edit.  Restoring... "},
      {"old, converted", MakeOldSchema, OpenResult::OpenedWithNodes, {DatabaseMenus::WithNodes},
       "The Selected Database will be converted to the latest Prolarch KX40 template."},
      {"another template revision, updated", MakeOtherRevision, OpenResult::OpenedEmpty,
       {DatabaseMenus::WithoutNodes}, "The Selected Database will be converted to the latest Prolarch KX40 template."},
      {"current, without nodes but with diagnostics", MakeDiagnosticsOnly, OpenResult::OpenedWithoutNodes,
       {DatabaseMenus::WithoutNodes}, nullptr},
      {"a table named in other letters", MakeTableNamedInOtherLetters, OpenResult::OpenedWithNodes,
       {DatabaseMenus::WithNodes}, nullptr},
      {"nothing chosen", nullptr, OpenResult::NothingChosen, {}, nullptr},
      {"a missing file", [](const std::string&) {}, OpenResult::NothingChosen, {}, nullptr},
      {"an empty file", [](const std::string& path) { WriteFile(path, ""); }, OpenResult::Refused, {},
       "PickFileNodeb: 3343 The file '"},
      {"not a database", [](const std::string& path) { WriteFile(path, "Standard Jet DB, not really"); },
       OpenResult::Refused, {}, "PickFileNodeb: 3343 The file '"},
      {"locked by another connection", MakeDatabase, OpenResult::Refused, {}, "PickFileNodeb: 3262 ", true},
      {"a damaged page", MakeDamaged, OpenResult::Refused, {}, "PickFileNodeb: 3049 The database '"},
      {"no version record",
       [](const std::string& path) { MakeWithGlobals(path, "CREATE TABLE Nodes (Id SMALLINT)"); },
       OpenResult::Refused, {}, "The version record of the selected database "},
      {"made by a newer release", MakeNewerRelease, OpenResult::Refused, {}, "The database "},
      {"older than 2.77",
       [](const std::string& path) {
         MakeWithGlobals(path, "CREATE TABLE Globals (Revision SMALLINT); INSERT INTO Globals VALUES (1)");
       },
       OpenResult::Refused, {}, "The selected database is pre 2.77"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session_ = pgmedit::Session{};
    window_ = {};
    const size_t before = Messages().size();
    const std::string path = Path("case" + std::to_string(++index) + ".mdb");
    if (c.make) c.make(path);
    std::optional<Database> holder;
    if (c.locked) holder = Database::Open(path, {.mode = prolarch::dao::OpenMode::Exclusive});

    EXPECT_EQ(files_.OpenForEditing(c.make ? path : "", window_), c.result);
    holder.reset();

    const bool opened = c.result == OpenResult::OpenedWithNodes || c.result == OpenResult::OpenedWithoutNodes ||
                        c.result == OpenResult::OpenedEmpty;
    EXPECT_EQ(session_.Databases.MainDb.IsOpen(), opened);
    EXPECT_EQ(session_.Databases.MainDb.path, opened ? path : "");
    EXPECT_EQ(window_.menus, c.menus);
    const std::vector<std::string> texts = MessageTexts();
    if (c.message) {
      ASSERT_EQ(texts.size(), before + 1);
      EXPECT_TRUE(texts.back().starts_with(c.message)) << texts.back();
    } else {
      EXPECT_EQ(texts.size(), before);
    }
  }
  // The backups were put back as the nodes they name.
  Database unfinished = Database::Open(Path("case3.mdb"));
  EXPECT_EQ(ScratchRows(unfinished), 0);
  EXPECT_EQ(CountRows(unfinished, "QX7391 Device Data", 1, 2), 1);
  Database onlyBackup = Database::Open(Path("case4.mdb"));
  EXPECT_EQ(ScratchRows(onlyBackup), 0);
  EXPECT_EQ(CountRows(onlyBackup, "QX7391 System Data", 3, 5), 1);
}

// A file of this release's version and stamp that an earlier build wrote is taken as it is, with
// the template's queries in place of the earlier ones, by both picks that open it for editing.
TEST_F(DatabaseFileTest, AFileAnEarlierBuildWroteOpensWithTheTemplatesQueries) {
  const auto viewText = [](Database& db) {
    return db.OpenRecordset("SELECT [sql] FROM sqlite_schema WHERE [name] = 'Annunciator Point Status'",
                            prolarch::dao::RecordsetType::Snapshot)
        .Field(0)
        .AsText();
  };
  Database templateFile = Database::Open(PROLARCH_TEMPLATE, {.readOnly = true});
  const std::string wanted = viewText(templateFile);
  int index = 0;
  for (const auto& open : OpensForEditing()) {
    SCOPED_TRACE(index);
    session_ = pgmedit::Session{};
    const std::string path = Path("earlier" + std::to_string(++index) + ".mdb");
    MakeDatabase(path);
    {
      Database earlier = Database::Open(path);
      prolarch::schema::test::WriteEarlierBuildQueries(earlier);
      ASSERT_NE(viewText(earlier), wanted);
    }
    ASSERT_TRUE(open(path));
    EXPECT_EQ(viewText(*session_.Databases.MainDb.db), wanted);
    EXPECT_EQ(CountRows(*session_.Databases.MainDb.db, "QX7391 System Data", 1, 2), 1);
  }
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

// Open Database clears the tracking of the fire alarm points of every node, and of them alone; a
// file without such a point is not changed by the look. A file an earlier build wrote, without the
// template's index of the points that track, is given it and cleared the same way.
TEST_F(DatabaseFileTest, TheOpenClearsTheTrackingOfFireAlarmPointsAlone) {
  const std::string tracked = "SELECT [NetworkID], [Type ID] FROM [QX7391 Device Data] WHERE [Tracking] <> 0 ORDER BY 1, 2";
  const std::string cleared =
      "The tracking option is no longer available for Fire Alarm points.\r\nTracking has been disabled for all Fire "
      "Alarm points found in the database.";
  for (const bool earlierBuild : {false, true}) {
    SCOPED_TRACE(earlierBuild ? "earlier build" : "today's");
    session_ = pgmedit::Session{};
    const size_t shown = MessageTexts().size();
    const std::string path = Path(earlierBuild ? "earlier.mdb" : "today.mdb");
    MakeDatabase(path);
    {
      Database db = Database::Open(path);
      if (earlierBuild) db.Execute("DROP INDEX [QX7391 Device Data tracking]");
      // A photo detector and a waterflow module of two sites; a duct monitor and a status input,
      // which keep theirs.
      db.Execute("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
                 "[Tracking]) VALUES (1, 1, 2, 50, 1, 5, -1), (2, 1, 2, 51, 2, 3, -1), (1, 1, 2, 52, 2, 41, -1), "
                 "(1, 2, 2, 53, 2, 72, -1)");
    }
    ASSERT_EQ(files_.OpenForEditing(path, window_), OpenResult::OpenedWithNodes);
    ASSERT_EQ(MessageTexts().size(), shown + 1);
    EXPECT_EQ(MessageTexts().back(), cleared);
    std::vector<std::string> stillTracked;
    for (prolarch::dao::Recordset rows = session_.Databases.MainDb.db->OpenRecordset(tracked); !rows.Eof();
         rows.MoveNext())
      stillTracked.push_back(rows.Field(0).AsTextOr("<null>") + "|" + rows.Field(1).AsTextOr("<null>"));
    EXPECT_EQ(stillTracked, (std::vector<std::string>{"1|41", "1|72"}));
    EXPECT_EQ(session_.Databases.MainDb.db
                  ->OpenRecordset("SELECT 1 FROM sqlite_schema WHERE [name] = 'QX7391 Device Data tracking'",
                                  prolarch::dao::RecordsetType::Snapshot)
                  .RecordCount(),
              1);

    // The next open finds none and says nothing.
    const std::string before = ReadFile(path);
    EXPECT_FALSE(pgmedit::UpdateAlarmPointTracking(script_, *session_.Databases.MainDb.db));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(MessageTexts().size(), shown + 1);
  }
}

// A file that cannot be written is read as it is: its objects are not brought up, and what the
// editor reads through its saved queries is what the template's give, whatever the file holds
// under their names.
TEST_F(DatabaseFileTest, AFileThatCannotBeWrittenIsReadAsItIs) {
  const std::string path = Path("read-only.mdb");
  MakeDatabase(path);
  {
    Database db = Database::Open(path);
    db.ExecuteScript("DROP VIEW [NodeSort]; CREATE VIEW [NodeSort] AS SELECT 9 AS [NetworkID], 9 AS [Node ID], "
                     "'NOT A NODE' AS [Job Name], 0 AS [Backup Network], 0 AS [Backup Node];"
                     "CREATE TRIGGER [Theirs] AFTER UPDATE ON [Globals] BEGIN DELETE FROM [QX7391 Device Data]; END;");
  }
  const std::string before = ReadFile(path);
  prolarch::dao::test::ReadOnlyPath readOnly(path);
  ASSERT_EQ(files_.OpenForEditing(path, window_), OpenResult::OpenedWithNodes);
  EXPECT_TRUE(session_.Databases.MainDb.db->IsReadOnly());
  const std::vector<pgmedit::NodeListRow> nodes = files_.NodeList(session_.Databases.MainDb, "Data1: ");
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].jobName, "ALPHA");
  session_.Databases.MainDb.Clear();
  EXPECT_EQ(ReadFile(path), before);
}

// A current file whose tables are not the template's is rebuilt as the template's, its rows kept,
// once the user agrees, told why, naming the file and the table; one that cannot be written is refused
// naming them and left as it is, as is one whose planner statistics cannot be dropped. Without a
// template, no file is taken as it is.
TEST_F(DatabaseFileTest, AFileWhoseTablesAreNotTheTemplatesIsRebuiltOrRefusedNamingTheTable) {
  const std::string keyChange = "ALTER TABLE [QX7391 Device Data] RENAME TO [Kept]; "
                                "CREATE TABLE [QX7391 Device Data] AS SELECT * FROM [Kept]; DROP TABLE [Kept];";
  const struct Case {
    const char* what;
    std::string change;
    bool readOnly;
    bool withoutTemplate;
    OpenResult result;
    std::vector<std::string> told;  // the start of each box, {file} standing for the path
  } cases[] = {
      {"a table defined otherwise", keyChange, false, false, OpenResult::OpenedWithNodes,
       {"The database {file} is of this release, but its tables are not laid out as this release lays them out: the "
        "table [QX7391 Device Data] has its columns declared otherwise (their types, rules or key), or lacks an index "
        "that keeps its rows unique."}},
      {"a table defined otherwise in a file that cannot be written", keyChange, true, false, OpenResult::Refused,
       {"The database {file} cannot be used: its table [QX7391 Device Data] is not defined as the template defines "
        "it. The file has not been changed."}},
      {"statistics in a file that cannot be written", "ANALYZE;", true, false, OpenResult::Refused,
       {"The database {file} cannot be used: its table [sqlite_stat1] holds planner statistics of its own, and the "
        "file cannot be written. The file has not been changed."}},
      {"no template", "", false, true, OpenResult::Refused,
       {"The Selected Database will be converted to the latest Prolarch KX40 template.", "Cannot find file ",
        "Update cancelled."}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session_ = pgmedit::Session{};
    script_ = {};
    const std::string path = Path("tables" + std::to_string(++index) + ".mdb");
    MakeDatabase(path);
    int32_t points = 0;
    {
      Database made = Database::Open(path);
      points = CountRows(made, "QX7391 Device Data", 1, 1);
    }
    if (!c.change.empty()) prolarch::dao::test::RunPlainSql(path, c.change);
    if (c.withoutTemplate) session_.Options.templateFolder = Path("nowhere");
    const std::string before = ReadFile(path);
    std::optional<prolarch::dao::test::ReadOnlyPath> readOnly;
    if (c.readOnly) readOnly.emplace(path);

    EXPECT_EQ(files_.OpenForEditing(path, window_), c.result);
    const std::vector<std::string> texts = MessageTexts();
    ASSERT_EQ(texts.size(), c.told.size()) << ::testing::PrintToString(texts);
    for (size_t i = 0; i < texts.size(); ++i) {
      std::string start = c.told[i];
      if (const size_t file = start.find("{file}"); file != std::string::npos) start.replace(file, 6, path);
      EXPECT_TRUE(texts[i].starts_with(start)) << texts[i];
    }
    if (c.result != OpenResult::OpenedWithNodes) {
      EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
      EXPECT_EQ(ReadFile(path), before);
      continue;
    }
    Database& db = *session_.Databases.MainDb.db;
    EXPECT_EQ(prolarch::dao::MatchTemplateTables(db, *session_.Databases.MainDb.heldAgainst), std::nullopt);
    EXPECT_EQ(CountRows(db, "QX7391 Device Data", 1, 1), points);
    session_.Databases.MainDb.Clear();
  }
}

// What a technician adds to a site file: a notes table with its own index and trigger, a table of a
// newer release, a full-text index of notes; and what the panel and the comparison set in the
// template's own columns that an update does not carry, a node of the second panel model, and the
// level that the file was once converted from.
void AddWhatIsTheUsers(const std::string& path) {
  prolarch::dao::test::RunPlainSql(
      path,
      "CREATE TABLE [Site Notes] ([Id] INTEGER PRIMARY KEY, [Note] TEXT);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) "
      "INSERT INTO [Site Notes] SELECT i, 'panel note ' || i FROM n;"
      "CREATE INDEX [Notes by text] ON [Site Notes] ([Note]);"
      "CREATE TRIGGER [Notes kept] BEFORE DELETE ON [Site Notes] BEGIN SELECT RAISE(ABORT, 'kept'); END;"
      "CREATE TABLE [QX7391 Event Log] ([NetworkID] INTEGER, [Event] VARCHAR(80));"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
      "INSERT INTO [QX7391 Event Log] SELECT 1, 'event ' || i FROM n;"
      "CREATE VIRTUAL TABLE [Notes Search] USING fts5([Text]);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 340) "
      "INSERT INTO [Notes Search] SELECT 'panel ' || i FROM n;"
      "UPDATE [QX7391 Device Data] SET [Primary Event] = 9, [Secondary Event] = 8, [ReadRequestNumber] = 7, "
      "[CompareDiff] = 1;"
      "UPDATE Globals SET OriginalVersion = 3.0;"
      "INSERT INTO [QZ700 System Data] ([NetworkID], [Node ID], [Label]) VALUES (1, 9, 'SECOND MODEL');");
}

// The first column of every row that `sql` gives through a plain SQLite connection, which runs the
// full-text index as any SQLite client does.
std::vector<std::string> PlainTexts(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> texts;
  sqlite3_stmt* read = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &read, nullptr) == SQLITE_OK) {
    while (sqlite3_step(read) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(read, 0);
      texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
    }
  } else {
    texts.push_back(std::string("failed: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(read);
  sqlite3_close(db);
  return texts;
}

// The rows of every table of the template that the file has, as the template's columns hold them,
// each table's rows in a sorted order.
std::vector<std::string> TemplateTableRows(const std::string& path) {
  const auto databaseTemplate = prolarch::dao::DatabaseTemplate::Read(PROLARCH_TEMPLATE);
  std::vector<std::string> rows;
  for (const prolarch::dao::SchemaObject& table : databaseTemplate->Schema()) {
    if (table.type != "table" || table.name.starts_with("sqlite_")) continue;
    std::string columns;
    for (const std::string& column : databaseTemplate->Columns(table.name))
      columns += (columns.empty() ? "" : " || '|' || ") + std::string("quote([") + column + "])";
    std::vector<std::string> texts = PlainTexts(path, "SELECT " + columns + " FROM [" + table.name + "]");
    std::sort(texts.begin(), texts.end());
    for (const std::string& text : texts) rows.push_back(table.name + ": " + text);
  }
  return rows;
}

// A current file whose tables are not the template's is rebuilt at Open Database from a copy of
// itself. The box names the file and says what differs, which of its tables are kept as they are
// and what will be lost; after Cancel the file is as it was, byte for byte, and not opened. After
// OK every row of the template's tables is kept with every column of the template's, [Primary
// Event] and the others that an update resets included, the file's own tables stay as they are with
// their index and trigger, and only what the box named is gone.
TEST_F(DatabaseFileTest, ARebuildAtTheOpenKeepsWhatIsTheUsersAndNamesWhatGoes) {
  const std::string column = "ALTER TABLE [QX7391 Device Data] ADD COLUMN [Install Note] VARCHAR(40);"
                             "UPDATE [QX7391 Device Data] SET [Install Note] = 'by the door' WHERE [Node ID] = 1;";
  const std::string notes = "    the table [Site Notes] (6 rows)\r\n    the table [QX7391 Event Log] (12 rows)\r\n";
  const struct Case {
    const char* what;
    std::string change;
    std::string differs;  // what the box says differs
    std::string lost;     // the lines of what the box names as lost; empty: nothing is
    const char* gone;     // an object that is gone after the rebuild, or nothing
  } cases[] = {
      {"an extra device column", column,
       "the table [QX7391 Device Data] has a column that this release does not have ([Install Note])",
       "    the column [Install Note] of [QX7391 Device Data] ({values} values)\r\n", nullptr},
      {"a unique index of its own",
       "CREATE UNIQUE INDEX [One label a point] ON [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Type], "
       "[Device ID], [Device Label]);",
       "the table [QX7391 Device Data] has an index of its own, [One label a point], that lets each value in only once",
       "    the index [One label a point] on [QX7391 Device Data]\r\n", "One label a point"},
      {"its own index, trigger and view on the template's tables", column +
       "CREATE INDEX [By label] ON [QX7391 Device Data] ([Device Label]);"
       "CREATE TRIGGER [Stamp] AFTER UPDATE ON [QX7391 System Data] BEGIN SELECT 1; END;"
       "CREATE VIEW [Open Points] AS SELECT [Device Label] FROM [QX7391 Device Data];",
       "the table [QX7391 Device Data] has a column that this release does not have ([Install Note])",
       "    the column [Install Note] of [QX7391 Device Data] ({values} values)\r\n    the index [By label] on [QX7391 "
       "Device Data]\r\n    the view [Open Points]\r\n    the trigger [Stamp] on [QX7391 System Data]\r\n",
       "Open Points"},
      {"a table of the template missing", "DROP TABLE [QX7391SystemTroubleType];",
       "the table [QX7391SystemTroubleType] is missing", "", nullptr},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session_ = pgmedit::Session{};
    script_ = {};
    window_ = {};
    const std::string name = "rebuilt" + std::to_string(++index) + ".mdb";
    const std::string path = Path(name);
    MakeDatabase(path);
    AddWhatIsTheUsers(path);
    prolarch::dao::test::RunPlainSql(path, c.change);
    const std::vector<std::string> rows = TemplateTableRows(path);
    const std::string values = PlainTexts(path, "SELECT count([Node ID]) FROM [QX7391 Device Data] WHERE [Node ID] = 1")[0];
    const std::string before = ReadFile(path);

    std::string lost = c.lost;
    if (const size_t at = lost.find("{values}"); at != std::string::npos) lost.replace(at, 8, values);
    const std::string question =
        "The database " + path + " is of this release, but its tables are not laid out as this release lays them out: " +
        c.differs +
        ".\r\n\r\nTo open it, the editor rebuilds the file with the tables of this release and copies every row into "
        "them, with every column that this release has. The tables that this release does not have are kept as they "
        "are:\r\n\r\n" +
        notes + "    the table [Notes Search]";
    script_.QueueAnswer(Answer::Cancel);
    EXPECT_EQ(files_.OpenForEditing(path, window_), OpenResult::NothingChosen);
    ASSERT_EQ(Messages().size(), 1u);
    const prolarch::ui::MessageRequest asked = Messages()[0].message;
    EXPECT_EQ(asked.title, "Rebuild Database");
    EXPECT_EQ(asked.buttons, prolarch::ui::Buttons::OkCancel);
    EXPECT_TRUE(asked.text.starts_with(question)) << asked.text;
    EXPECT_EQ(asked.text.find("Notes Search_"), std::string::npos) << "the full-text index's own tables are named";
    EXPECT_NE(asked.text.find(lost.empty() ? "\r\n\r\nNothing is lost.\r\n"
                                           : "\r\n\r\nThe rebuild cannot keep the following, which will be lost:\r\n\r\n" +
                                                 lost + "\r\nChoose OK"),
              std::string::npos)
        << asked.text;
    EXPECT_TRUE(asked.text.ends_with(
        "\r\nChoose OK to rebuild the database and open it, or Cancel to leave the file as it is, unopened."));
    EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(window_.menus.empty());

    ASSERT_EQ(files_.OpenForEditing(path, window_), OpenResult::OpenedWithNodes);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>(2, asked.text)));
    EXPECT_DOUBLE_EQ(session_.Databases.OpenDbVersion, 3.0);
    EXPECT_EQ(prolarch::dao::MatchTemplateTables(*session_.Databases.MainDb.db, *session_.Databases.MainDb.heldAgainst),
              std::nullopt);
    session_.Databases.MainDb.Clear();

    if (std::string(c.what) == "a table of the template missing") {
      // It comes with the template's rows.
      std::vector<std::string> wanted = TemplateTableRows(PROLARCH_TEMPLATE);
      std::erase_if(wanted, [](const std::string& row) { return !row.starts_with("QX7391SystemTroubleType: "); });
      std::vector<std::string> now = TemplateTableRows(path);
      std::erase_if(now, [](const std::string& row) { return !row.starts_with("QX7391SystemTroubleType: "); });
      EXPECT_FALSE(wanted.empty());
      EXPECT_EQ(now, wanted);
    } else {
      EXPECT_EQ(TemplateTableRows(path), rows);
    }
    EXPECT_EQ(PlainTexts(path, "SELECT count(*) FROM pragma_table_info('QX7391 Device Data') WHERE name = 'Install Note'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(PlainTexts(path, "SELECT [Note] FROM [Site Notes] WHERE [Id] = 6"), std::vector<std::string>{"panel note 6"});
    EXPECT_EQ(PlainTexts(path, "SELECT count(*) FROM [QX7391 Event Log]"), std::vector<std::string>{"12"});
    EXPECT_EQ(PlainTexts(path, "SELECT count(*) FROM [Notes Search] WHERE [Notes Search] MATCH 'panel'"),
              std::vector<std::string>{"340"});
    EXPECT_EQ(PlainTexts(path, "SELECT name FROM sqlite_schema WHERE tbl_name = 'Site Notes' AND type <> 'table' "
                               "ORDER BY name"),
              (std::vector<std::string>{"Notes by text", "Notes kept"}));
    if (c.gone) {
      EXPECT_EQ(PlainTexts(path, "SELECT count(*) FROM sqlite_schema WHERE name = '" + std::string(c.gone) + "'"),
                std::vector<std::string>{"0"});
    }
    EXPECT_EQ(FolderNames(Path("")).size(), static_cast<size_t>(index)) << "a work file was left";
  }
}

// A file whose tables are the template's but that holds views, triggers or indexes of its own on
// them is told of them, by both picks that open a file for editing: Cancel leaves it as it was,
// unopened; OK removes them, and only them.
TEST_F(DatabaseFileTest, AFilesOwnObjectsOnTheTemplatesTablesGoOnlyWhenTheUserSaysSo) {
  int index = 0;
  for (const auto& open : OpensForEditing()) {
    SCOPED_TRACE(index);
    session_ = pgmedit::Session{};
    script_ = {};
    const std::string path = Path("own" + std::to_string(++index) + ".mdb");
    MakeDatabase(path);
    AddWhatIsTheUsers(path);
    prolarch::dao::test::RunPlainSql(path, "CREATE INDEX [By label] ON [QX7391 Device Data] ([Device Label]);"
                                           "CREATE VIEW [Open Points] AS SELECT [Device Label] FROM [QX7391 Device Data];");
    const std::vector<std::string> rows = TemplateTableRows(path);
    const std::string before = ReadFile(path);

    script_.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(open(path));
    EXPECT_FALSE(session_.Databases.MainDb.IsOpen());
    EXPECT_EQ(ReadFile(path), before);
    ASSERT_TRUE(open(path));
    session_.Databases.MainDb.Clear();

    const std::string told = "The database " + path +
                             " holds views, triggers or indexes of its own on the tables of this release. The programs "
                             "never use them, and the editor removes them before it opens the database:\r\n\r\n"
                             "    the index [By label] on [QX7391 Device Data]\r\n    the view [Open Points]\r\n\r\n"
                             "No row is changed. Choose OK to remove them and open the database, or Cancel to leave the "
                             "file as it is, unopened.";
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>(2, told)));
    EXPECT_EQ(Messages()[0].message.buttons, prolarch::ui::Buttons::OkCancel);
    EXPECT_EQ(PlainTexts(path, "SELECT count(*) FROM sqlite_schema WHERE name IN ('By label', 'Open Points')"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(PlainTexts(path, "SELECT name FROM sqlite_schema WHERE tbl_name = 'Site Notes' AND type <> 'table' "
                               "ORDER BY name"),
              (std::vector<std::string>{"Notes by text", "Notes kept"}));
    EXPECT_EQ(TemplateTableRows(path), rows);
  }
}

TEST_F(DatabaseFileTest, AnOldSchemaDatabaseOpensConvertedWithItsLevel) {
  const std::string path = Path("old.mdb");
  MakeOldSchema(path);
  EXPECT_EQ(files_.OpenForEditing(path, window_), OpenResult::OpenedWithNodes);
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"The Selected Database will be converted to the latest Prolarch KX40 template.\r\n"});
  EXPECT_DOUBLE_EQ(session_.Databases.OpenDbVersion, 2.77);
  EXPECT_EQ(CountRows(*session_.Databases.MainDb.db, "QX7391 System Data", 0, 4), 1);
  EXPECT_FALSE(window_.notes.empty());
}

TEST_F(DatabaseFileTest, AFileThatFailsLeavesTheOpenDatabaseOpen) {
  MakeDatabase(Path("nodes.mdb"));
  ASSERT_EQ(files_.OpenForEditing(Path("nodes.mdb"), window_), OpenResult::OpenedWithNodes);
  WriteFile(Path("junk.mdb"), "not a database at all");
  // Another revision whose tables cannot be updated.
  MakeWithGlobals(Path("old.mdb"), "CREATE TABLE Globals (DbVersion SMALLINT, [Last Update] DATETIME); "
                                   "INSERT INTO Globals VALUES (1, '1999-01-01 00:00:00')");
  for (const char* name : {"junk.mdb", "old.mdb", "missing.mdb"}) {
    SCOPED_TRACE(name);
    window_ = {};
    const OpenResult result = files_.OpenForEditing(Path(name), window_);
    EXPECT_TRUE(result == OpenResult::Refused || result == OpenResult::NothingChosen);
    EXPECT_TRUE(session_.Databases.MainDb.IsOpen());
    EXPECT_EQ(session_.Databases.MainDb.path, Path("nodes.mdb"));
    EXPECT_EQ(CountRows(*session_.Databases.MainDb.db, "QX7391 System Data", 1, 1), 1);
    EXPECT_TRUE(window_.menus.empty());
  }
}

TEST_F(DatabaseFileTest, TheDialogsPicksTakeOnlyACurrentDatabaseWithNodes) {
  MakeDatabase(Path("nodes.mdb"));
  MakeEmptyDatabase(Path("empty.mdb"));
  MakeOtherRevision(Path("other.mdb"));
  WriteFile(Path("junk.mdb"), "not a database at all");
  MakeWithGlobals(Path("norecord.mdb"), "CREATE TABLE Nodes (Id SMALLINT)");
  Database(Database::Open(Path("nodes.mdb"))).Execute("UPDATE Globals SET OriginalVersion = 3.0");
  ASSERT_EQ(files_.OpenForEditing(Path("nodes.mdb"), window_), OpenResult::OpenedWithNodes);
  ASSERT_EQ(session_.Databases.OpenDbVersion, 3.0);

  constexpr char kNotCurrent[] = "Database is not current.  Please manually update the database before using it.";
  const struct {
    const char* file;
    PickResult main;
    PickResult comparison;
    const char* message;  // the start of the one message each pick shows
  } refusals[] = {{"", PickResult::NothingChosen, PickResult::NothingChosen, nullptr},
                  {"missing.mdb", PickResult::Missing, PickResult::Missing, nullptr},
                  {"other.mdb", PickResult::Refused, PickResult::Refused, kNotCurrent},
                  {"empty.mdb", PickResult::NoNodes, PickResult::NoNodes, "Database has no nodes defined."},
                  {"junk.mdb", PickResult::Refused, PickResult::Refused, " 3343 "},
                  {"norecord.mdb", PickResult::Unusable, PickResult::Unusable,
                   "norecord.mdb can not be read (3078 "}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.file);
    const std::string path = *r.file ? Path(r.file) : "";
    const size_t before = Messages().size();
    EXPECT_EQ(files_.PickMain(path), r.main);
    EXPECT_EQ(files_.PickComparison(path), r.comparison);
    EXPECT_EQ(session_.Databases.MainDb.path, Path("nodes.mdb"));
    EXPECT_TRUE(session_.Databases.MainDb.IsOpen());
    EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
    EXPECT_EQ(session_.Databases.OtherDb.path, "");
    const std::vector<std::string> texts = MessageTexts();
    ASSERT_EQ(texts.size(), before + (r.message ? 2 : 0));
    for (size_t i = before; i < texts.size(); ++i)
      EXPECT_NE(texts[i].find(r.message), std::string::npos) << texts[i];
  }
  EXPECT_EQ(Messages()[0].message.title, "Open Database");
  EXPECT_EQ(Messages()[2].message.title, "No Nodes Found!");
  EXPECT_EQ(session_.Databases.OpenDbVersion, 3.0);
  EXPECT_TRUE(window_.notes.empty());
}

TEST_F(DatabaseFileTest, AFileThatIsNoDatabaseIsNamedByEveryPick) {
  WriteFile(Path("junk.mdb"), "not a database at all");
  WriteFile(Path("zero.mdb"), "");
  for (const char* name : {"junk.mdb", "zero.mdb"}) {
    SCOPED_TRACE(name);
    const std::string path = Path(name);
    script_ = {};
    EXPECT_EQ(files_.OpenForEditing(path, window_), OpenResult::Refused);
    EXPECT_EQ(files_.PickMain(path), PickResult::Refused);
    EXPECT_EQ(files_.PickComparison(path), PickResult::Refused);
    EXPECT_EQ(files_.PickCopyDestination(path), PickResult::Refused);
    const std::string refusal = " 3343 The file '" + path + "' is not a programming database.";
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"PickFileNodeb:" + refusal, "PickFileNode:" + refusal,
                                                        "PickCompFileNode:" + refusal, "Pick2FilesNode:" + refusal}));
  }
}

// A file that a newer release made, of a later level or of this level with a later release stamp,
// is refused by every open, naming the file and both revisions: never converted, never updated.
TEST_F(DatabaseFileTest, AFileOfANewerReleaseIsRefusedByEveryPickAndLeftAsItWas) {
  MakeDatabase(Path("nodes.mdb"));
  ASSERT_EQ(files_.OpenForEditing(Path("nodes.mdb"), window_), OpenResult::OpenedWithNodes);
  const struct {
    const char* what;
    void (*make)(const std::string&);
    const char* revision;  // the file's, as the refusal names it
  } cases[] = {
      {"a later level", MakeNewerRelease, "3 of 2024-06-03"},
      {"a later revision of this level", MakeLaterRevision, "2 of 2025-01-10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    script_ = {};
    const std::string newer = Path("newer.mdb");
    fs::remove(newer);
    c.make(newer);
    const std::string contents = ReadFile(newer);
    const std::string refusal = "The database " + newer +
                                " was made by a newer release of the prolarch product (database version " +
                                c.revision +
                                "; this release reads version 2 of 2024-06-03 and older) and can not be used with this "
                                "release. The file has not been changed.";

    EXPECT_EQ(files_.OpenForEditing(newer, window_), OpenResult::Refused);
    EXPECT_EQ(files_.PickMain(newer), PickResult::Unusable);
    EXPECT_EQ(files_.PickComparison(newer), PickResult::Unusable);
    EXPECT_EQ(files_.PickCopyDestination(newer), PickResult::Unusable);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>(4, refusal));
    EXPECT_EQ(ReadFile(newer), contents);
    EXPECT_EQ(session_.Databases.MainDb.path, Path("nodes.mdb"));
    EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
    EXPECT_TRUE(window_.notes.empty()) << "no conversion started";
  }
}

// A site file reached through links: the folder of sites a link, or the file itself one to a file
// elsewhere. The file opens for editing; one of another revision is updated where it lies, and
// its link stays a link.
TEST_F(DatabaseFileTest, ASiteFileOpensThroughALinkedFolderOrALinkedFile) {
  fs::create_directories(Path("shared/sites"));
  MakeDatabase(Path("shared/sites/hall.mdb"));
  MakeOtherRevision(Path("shared/sites/annex.mdb"));
  fs::create_directory_symlink(Path("shared/sites"), Path("sites"));
  fs::create_symlink(Path("shared/sites/annex.mdb"), Path("annex.mdb"));

  EXPECT_EQ(files_.OpenForEditing(Path("sites/hall.mdb"), window_), OpenResult::OpenedWithNodes);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("sites/hall.mdb"));
  EXPECT_EQ(CountRows(*session_.Databases.MainDb.db, "QX7391 System Data", 1, 2), 1);

  EXPECT_EQ(files_.OpenForEditing(Path("annex.mdb"), window_), OpenResult::OpenedEmpty);
  session_.Databases.MainDb.Clear();
  EXPECT_TRUE(fs::is_symlink(Path("annex.mdb")));
  Database updated = Database::Open(Path("shared/sites/annex.mdb"));
  EXPECT_EQ(pgmedit::versions::CheckDatabaseVersion(script_, updated, pgmedit::versions::ReadTemplate(pgmedit::TemplatePath(session_.Options)).get()).status,
            pgmedit::versions::VersionStatus::Current);
  EXPECT_EQ(FolderNames(Path("shared/sites")), (std::vector<std::string>{"annex.mdb", "hall.mdb"}));
  EXPECT_EQ(FolderNames(Path("")), (std::vector<std::string>{"annex.mdb", "shared", "sites"}));
}

// An update killed part way leaves its work file beside the database. Opening the database while
// the update still runs leaves that file alone; the first open after the kill removes it.
TEST_F(DatabaseFileTest, TheNextOpenRemovesWhatAKilledUpdateLeft) {
  const std::string path = Path("site.mdb");
  MakeOtherRevision(path);
  const auto folderNames = [&] { return FolderNames(Path("")); };
  const std::string line = prolarch::dao::crash_test::RunAndKill(
      [&] {
        prolarch::ui::ScriptedUi user;
        Database db = Database::Open(path);
        (void)pgmedit::versions::UpdateDatabase(db, pgmedit::EditorVersionContext(user, session_.Options, [](const std::string& note) {
          if (note == "Copying Node Data ... ") prolarch::dao::crash_test::StopHere();
        }));
      },
      [&] {
        ASSERT_EQ(folderNames().size(), 2u) << "the update's work file";
        EXPECT_EQ(files_.PickMain(path), PickResult::Refused);  // not current: no update offered here
        EXPECT_EQ(folderNames().size(), 2u) << "the living update's work file was removed";
      });
  ASSERT_EQ(line, "stopped");
  ASSERT_EQ(folderNames().size(), 2u);
  EXPECT_EQ(files_.PickMain(path), PickResult::Refused);
  EXPECT_EQ(folderNames(), std::vector<std::string>{"site.mdb"});
}

TEST_F(DatabaseFileTest, APickedDatabaseIsTakenWithItsUnfinishedEditRecovered) {
  MakeDatabase(Path("nodes.mdb"));
  MakeUnfinishedEdit(Path("unfinished.mdb"));
  Database(Database::Open(Path("nodes.mdb"))).Execute("UPDATE Globals SET OriginalVersion = 3.0");
  ASSERT_EQ(files_.OpenForEditing(Path("nodes.mdb"), window_), OpenResult::OpenedWithNodes);

  EXPECT_EQ(files_.PickMain(Path("unfinished.mdb")), PickResult::Taken);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("unfinished.mdb"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Warning: Node  2 was not properly saved on last edit.  Restoring... "});
  EXPECT_EQ(CountRows(*session_.Databases.MainDb.db, "QX7391 Device Data", 1, 2), 1);
  EXPECT_EQ(ScratchRows(*session_.Databases.MainDb.db), 0);
  // The version shown is the new database's, not the one before.
  EXPECT_EQ(session_.Databases.OpenDbVersion, 0.0);
  const std::vector<pgmedit::NodeListRow> rows = files_.NodeList(session_.Databases.MainDb, "Data1: ");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.front().network, 1);
  EXPECT_EQ(rows.front().node, 1);
}

TEST_F(DatabaseFileTest, DatabaseBOfAComparisonMayBeTheOpenFileButACopysDestinationMayNot) {
  MakeDatabase(Path("nodes.mdb"));
  MakeDatabase(Path("dest.mdb"));
  ASSERT_EQ(files_.OpenForEditing(Path("nodes.mdb"), window_), OpenResult::OpenedWithNodes);

  EXPECT_EQ(files_.PickComparison(Path("nodes.mdb")), PickResult::Taken);
  EXPECT_TRUE(session_.Databases.OtherDb.IsOpen());
  EXPECT_EQ(session_.Databases.OtherDb.path, Path("nodes.mdb"));

  // A copy's destination given up earlier goes whatever becomes of the next choice.
  EXPECT_EQ(files_.PickCopyDestination(Path("nodes.mdb")), PickResult::Refused);
  EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
  EXPECT_TRUE(MessageTexts().back().starts_with("Pick2FilesNode: 3262 ")) << MessageTexts().back();

  // A destination is held for the copy alone.
  EXPECT_EQ(files_.PickCopyDestination(Path("dest.mdb")), PickResult::Taken);
  EXPECT_EQ(session_.Databases.OtherDb.path, Path("dest.mdb"));
  EXPECT_THROW(Database::Open(Path("dest.mdb"), {.busyTimeoutMs = 50}), prolarch::dao::DaoError);
  EXPECT_EQ(files_.PickCopyDestination(""), PickResult::NothingChosen);
  EXPECT_FALSE(session_.Databases.OtherDb.IsOpen());
  EXPECT_EQ(session_.Databases.OtherDb.path, "");
  EXPECT_NO_THROW(Database::Open(Path("dest.mdb")));
}

TEST_F(DatabaseFileTest, ANewDatabaseIsACopyOfTheTemplate) {
  WriteFile(Path("new.mdb"), "an old file");
  script_.QueueFile(Path("new.mdb"));
  EXPECT_EQ(files_.CreateDatabase(window_), pgmedit::NewResult::Created);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("new.mdb"));
  EXPECT_TRUE(session_.Databases.MainDb.IsOpen());
  EXPECT_EQ(DatabaseContents(Path("new.mdb")), DatabaseContents(pgmedit::TemplatePath(session_.Options)));
  EXPECT_EQ(window_.menus, std::vector<DatabaseMenus>{DatabaseMenus::DatabaseMenu});
  EXPECT_TRUE(MessageTexts().empty());

  script_.QueueFile("");
  EXPECT_EQ(files_.CreateDatabase(window_), pgmedit::NewResult::NothingChosen);
  const std::vector<prolarch::ui::Call> saves = script_.CallsOf(prolarch::ui::Call::Kind::ChooseFile);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[1].file.kind, prolarch::ui::FileDialogKind::Save);
  EXPECT_EQ(saves[1].file.fileName, Path("new.mdb"));
}

TEST_F(DatabaseFileTest, ANewDatabaseIsNotMadeOverAFileItCannotReplace) {
  OpenDatabase(true, "open.mdb");
  const auto openContents = DatabaseContents(Path("open.mdb"));
  WriteFile(Path("keep.mdb"), "the user's file");

  // The template is looked for before anything else happens.
  session_.Options.templateFolder = Path("nowhere");
  script_.QueueFile(Path("keep.mdb"));
  EXPECT_EQ(files_.CreateDatabase(window_), pgmedit::NewResult::NotCreated);
  session_.Options.templateFolder.clear();
  // The file of the open database.
  script_.QueueFile(Path("open.mdb"));
  EXPECT_EQ(files_.CreateDatabase(window_), pgmedit::NewResult::NotCreated);

  const std::vector<prolarch::ui::Call> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message.text, "Cannot find file QX7391.dat New Database not created.");
  EXPECT_EQ(messages[0].message.title, "File not found Error");
  EXPECT_EQ(messages[0].message.icon, prolarch::ui::Icon::Exclamation);
  EXPECT_EQ(messages[1].message.text, "Database file in use. Cannot Delete! New Database not created.");
  EXPECT_EQ(messages[1].message.title, "File Delete Error");
  EXPECT_EQ(ReadFile(Path("keep.mdb")), "the user's file");
  EXPECT_EQ(DatabaseContents(Path("open.mdb")), openContents);
  EXPECT_EQ(session_.Databases.MainDb.path, Path("open.mdb"));
  // The Database menu comes back in both cases.
  EXPECT_EQ(window_.menus, (std::vector<DatabaseMenus>{DatabaseMenus::DatabaseMenu, DatabaseMenus::DatabaseMenu}));
}

TEST_F(DatabaseFileTest, CompactingTwiceInOneRun) {
  MakeDatabase(Path("big.mdb"));
  {
    // Space to win back.
    Database db = Database::Open(Path("big.mdb"));
    db.Execute("CREATE TABLE Filler (Text TEXT)");
    for (int i = 0; i < 50; ++i) db.Execute("INSERT INTO Filler VALUES (?)", {std::string(4000, 'x')});
    db.Execute("DROP TABLE Filler");
  }
  const auto contents = DatabaseContents(Path("big.mdb"));
  const auto before = fs::file_size(Path("big.mdb"));
  for (int run = 0; run < 2; ++run) {
    script_.QueueAnswer(Answer::Yes);
    script_.QueueFile(Path("big.mdb"));
    script_.QueueAnswer(Answer::Ok);  // the report
  }
  script_.QueueAnswer(Answer::No);
  files_.CompactDatabases(window_);

  const auto after = fs::file_size(Path("big.mdb"));
  EXPECT_LT(after, before);
  EXPECT_EQ(DatabaseContents(Path("big.mdb")), contents);
  const std::vector<prolarch::ui::Call> messages = Messages();
  ASSERT_EQ(messages.size(), 5u) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(messages[0].message.text, "Do you want to Compact a Database?");
  EXPECT_EQ(messages[0].message.buttons, prolarch::ui::Buttons::YesNo);
  EXPECT_EQ(messages[0].message.defaultButton, 2);
  EXPECT_EQ(messages[2].message.text, "Do you want to Compact another Database?");
  const std::string file = "\n\r\n\rFile:       " + Path("big.mdb") + "\n\r";
  EXPECT_EQ(messages[1].message.text,
            "Compact Complete." + file + "Before: " + std::to_string(before) + " bytes.\n\rAfter:    " +
                std::to_string(after) + " bytes.");
  EXPECT_EQ(messages[3].message.text, "Compact Complete." + file + "Before: " + std::to_string(after) +
                                          " bytes.\n\rAfter:    " + std::to_string(after) + " bytes.");
  EXPECT_EQ(window_.notes, (std::vector<std::string>{"Compacting " + Path("big.mdb"), "Compact Completed.",
                                                     "Compacting " + Path("big.mdb"), "Compact Completed."}));
  // The second dialog starts at the file chosen first.
  EXPECT_EQ(script_.CallsOf(prolarch::ui::Call::Kind::ChooseFile).at(1).file.fileName, Path("big.mdb"));
  // No work file is left beside it.
  for (const fs::directory_entry& entry : fs::directory_iterator(Path("")))
    EXPECT_EQ(entry.path().filename(), "big.mdb") << entry.path();
}

TEST_F(DatabaseFileTest, AFileThatCannotBeCompactedStaysAsItWas) {
  WriteFile(Path("junk.mdb"), "not a database at all");
  script_.QueueAnswer(Answer::Yes);
  script_.QueueFile(Path("junk.mdb"));
  files_.CompactDatabases(window_);
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1], "Error Compacting Database " + Path("junk.mdb"));
  EXPECT_TRUE(texts[2].starts_with("Error: ")) << texts[2];
  EXPECT_EQ(window_.notes, std::vector<std::string>{"Compacting " + Path("junk.mdb")});
  EXPECT_EQ(ReadFile(Path("junk.mdb")), "not a database at all");
}

}  // namespace
