// The log of a database's own writes: every row it inserts, changes or deletes in the tables logged,
// through statements and recordsets alike, and none that another connection writes meanwhile.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/own_writes.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

TEST(OwnWritesTest, NotesTheRowsTheDatabaseWritesAndNoneOfAnotherConnection) {
  const ScratchFolder folder;
  const std::string path = folder.File("nodes.mdb");
  Database db = Database::Create(path);
  db.ExecuteScript(
      "CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Name] VARCHAR(40)); "
      "CREATE TABLE [Loops] ([Loop ID] SMALLINT PRIMARY KEY); CREATE TABLE [Other] ([Id] SMALLINT PRIMARY KEY); "
      "INSERT INTO [Nodes] VALUES (1, 'one'), (2, 'two'), (3, 'three'), (4, 'four'); INSERT INTO [Loops] VALUES (1)");
  Database other = Database::Open(path);
  const std::string attached = folder.File("attached.mdb");
  Database::Create(attached).Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY)");

  OwnWrites own(db, {"NODES", "Loops"});
  db.Execute("UPDATE [Nodes] SET [Name] = 'ONE' WHERE [Node ID] = 1");
  db.Execute("DELETE FROM [Nodes] WHERE [Node ID] = 2");
  {
    Transaction transaction(db);
    Recordset nodes = db.OpenRecordset("Nodes", RecordsetType::Dynaset);
    nodes.AddNew();
    nodes.SetField("Node ID", 5);
    nodes.Update();
    transaction.Commit();
  }
  db.Execute("INSERT INTO [Other] VALUES (1)");
  other.Execute("UPDATE [Nodes] SET [Name] = 'THREE' WHERE [Node ID] = 3");
  other.Execute("INSERT INTO [Loops] VALUES (2)");
  db.Attach(attached, "attached");
  db.Execute("INSERT INTO [attached].[Nodes] VALUES (4)");
  db.Detach("attached");

  const struct {
    size_t table;
    int64_t rowid;
    bool own;
  } rows[] = {{0, 1, true}, {0, 2, true}, {0, 5, true}, {0, 3, false}, {0, 4, false}, {1, 1, false}, {1, 2, false}};
  for (const auto& row : rows) EXPECT_EQ(own.Wrote(row.table, row.rowid), row.own) << row.table << " " << row.rowid;
}

}  // namespace
