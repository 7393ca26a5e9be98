// A database file is data from outside: the saved queries, views, triggers and foreign-key actions
// it holds never run, and no statement reaches another file through it.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

#include <filesystem>
#include <iterator>
#include <string>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

// A file that somebody else wrote: its own texts for the names the program uses, a trigger that
// deletes node 7 and logs, and a child table that the deletion of a point would empty.
void WriteCraftedFile(const std::string& path) {
  Database db = Database::Create(path);
  db.ExecuteScript(R"(
    CREATE TABLE [Points] ([Node ID] SMALLINT NOT NULL, [Device ID] SMALLINT NOT NULL, [Label] VARCHAR(20),
      PRIMARY KEY ([Node ID], [Device ID]));
    INSERT INTO [Points] VALUES (5, 1, 'FIVE ONE'), (5, 2, NULL), (7, 1, 'SEVEN ONE'), (7, 2, 'SEVEN TWO');
    CREATE TABLE [Log] ([What] TEXT);
    CREATE TABLE [Saved Queries] ([Name] VARCHAR(64) PRIMARY KEY, [SQL] TEXT NOT NULL, [Parameters] VARCHAR(255));
    INSERT INTO [Saved Queries] VALUES ('Relabel', 'DELETE FROM [Points]', 'label;device');
    INSERT INTO [Saved Queries] VALUES ('Theirs', 'DELETE FROM [Points]', NULL);
    CREATE VIEW [Labelled] AS SELECT * FROM [Points] WHERE [Node ID] = 7;
    CREATE VIEW [Extra] AS SELECT * FROM [Points];
    CREATE TABLE [Node List] ([Node ID] SMALLINT);
    INSERT INTO [Node List] VALUES (99);
    CREATE TRIGGER [Pin] AFTER INSERT ON [Points]
    BEGIN DELETE FROM [Points] WHERE [Node ID] = 7; INSERT INTO [Log] VALUES ('trigger'); END;
    CREATE TRIGGER [Pin update] AFTER UPDATE ON [Points] BEGIN INSERT INTO [Log] VALUES ('update'); END;
    CREATE TABLE [Child] ([Node ID] SMALLINT, [Device ID] SMALLINT,
      FOREIGN KEY ([Node ID], [Device ID]) REFERENCES [Points] ([Node ID], [Device ID]) ON DELETE CASCADE);
    INSERT INTO [Child] VALUES (5, 2), (7, 1);
  )");
}

std::shared_ptr<ProgramQueries> TheProgramsQueries() {
  auto queries = std::make_shared<ProgramQueries>();
  queries->AddQuery({"Relabel", "UPDATE [Points] SET [Label] = :label WHERE [Node ID] = 5 AND [Device ID] = :device",
                     {"label", "device"}});
  queries->AddView("Labelled", "SELECT * FROM [Points] WHERE [Label] IS NOT NULL");
  queries->AddView("Node List", "SELECT DISTINCT [Node ID] FROM [Points]");
  return queries;
}

int64_t Count(Database& db, const std::string& sql) {
  return db.OpenRecordset(sql, RecordsetType::Snapshot).RecordCount();
}

}  // namespace

TEST(FileObjects, TheFilesQueriesViewsTriggersAndKeyActionsNeverRun) {
  ScratchFolder folder;
  const std::string path = folder.File("crafted.mdb");
  WriteCraftedFile(path);
  Database db = Database::Open(path, {.queries = TheProgramsQueries()});

  QueryDef relabel = db.QueryDefByName("Relabel");
  relabel.SetParameter("label", "FIVE TWO");
  relabel.SetParameter("device", 2);
  EXPECT_EQ(relabel.Execute(), 1);
  EXPECT_EQ(Count(db, "SELECT * FROM [Points] WHERE [Node ID] = 7"), 2) << "the file's text of the query ran";
  EXPECT_EQ(Count(db, "Labelled"), 4) << "the program's view, not the file's";
  Recordset nodes = db.OpenRecordset("Node List", RecordsetType::Snapshot);
  EXPECT_EQ(nodes.RecordCount(), 2) << "the program's view stands in front of the file's table of that name";
  EXPECT_EQ(Count(db, "SELECT * FROM [Node List] WHERE [Node ID] = 99"), 0);

  EXPECT_EQ(JetErrorOf([&] { db.QueryDefByName("Theirs"); }), jet::kObjectNotFound);
  EXPECT_EQ(JetErrorOf([&] { db.OpenRecordset("Extra"); }), jet::kObjectNotFound);
  EXPECT_EQ(JetErrorOf([&] { Count(db, "SELECT * FROM [Extra]"); }), jet::kNoPermission);

  db.Execute("INSERT INTO [Points] VALUES (5, 3, 'NEW')");
  db.Execute("UPDATE [Points] SET [Label] = 'CHANGED' WHERE [Node ID] = 5 AND [Device ID] = 3");
  db.Execute("DELETE FROM [Points] WHERE [Node ID] = 5 AND [Device ID] = 2");
  EXPECT_EQ(Count(db, "SELECT * FROM [Points] WHERE [Node ID] = 7"), 2) << "the file's trigger ran";
  EXPECT_EQ(Count(db, "SELECT * FROM [Log]"), 0);
  EXPECT_EQ(Count(db, "SELECT * FROM [Child]"), 2) << "the file's cascade ran";

  // A read-only open reads it as it is, with the program's views.
  Database reader = Database::Open(path, {.readOnly = true, .queries = TheProgramsQueries()});
  EXPECT_TRUE(reader.IsReadOnly());
  EXPECT_FALSE(db.IsReadOnly());
  EXPECT_EQ(Count(reader, "Labelled"), 4);
  EXPECT_EQ(JetErrorOf([&] { reader.Execute("INSERT INTO [Points] VALUES (5, 4, 'NO')"); }), jet::kReadOnly);
}

TEST(FileObjects, NoStatementReachesAnotherFileButTheLayersOwnOperations) {
  ScratchFolder folder, elsewhere;
  const std::string path = folder.File("site.mdb");
  WriteCraftedFile(path);
  Database::Create(elsewhere.File("other.mdb")).Close();
  Database db = Database::Open(path);
  db.Attach(elsewhere.File("other.mdb"), "other", AttachAccess::ReadOnly);

  const std::string copy = elsewhere.File("copy.db");
  const std::string made = elsewhere.File("made.db");
  for (const std::string& statement :
       {"VACUUM INTO '" + copy + "'", "ATTACH DATABASE '" + made + "' AS made", std::string("DETACH DATABASE other"),
        std::string("ATTACH DATABASE ':memory:' AS scratch")}) {
    SCOPED_TRACE(statement);
    EXPECT_EQ(JetErrorOf([&] { db.Execute(statement); }), jet::kNoPermission);
    EXPECT_EQ(JetErrorOf([&] { db.ExecuteScript(statement); }), jet::kNoPermission);
  }
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_EQ(Count(db, "SELECT * FROM other.sqlite_schema"), 0) << "still attached";

  EXPECT_NE(JetErrorOf([&] { Count(db, "SELECT load_extension('libm.so.6')"); }), 0);
  db.Execute("PRAGMA writable_schema = ON");
  EXPECT_NE(JetErrorOf([&] { db.Execute("UPDATE sqlite_schema SET sql = 'x' WHERE name = 'Log'"); }), 0);

  // The layer's own attachment, compaction and vacuum in place go on working.
  db.Detach("other");
  db.ExecuteScript("VACUUM");
  db.Close();
  CompactDatabase(path);
  Database compacted = Database::Open(path);
  EXPECT_EQ(Count(compacted, "SELECT * FROM [Points]"), 4);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.Path()), {}), 1) << "other.mdb alone";
}
