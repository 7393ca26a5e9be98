// A multi-step change that the disk fails at any one of its writes (a full disk, an I/O error):
// the file holds the change whole or not at all, and the change says which. The transaction that
// the failure ended has failed: every later statement and nested transaction of it fails with the
// error that ended it, so a step that catches a failure and goes on writes nothing, and nothing
// commits alone.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/failing_disk.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

constexpr int16_t kNode = 5;

class DiskFailureTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("site.mdb");

  void SetUp() override {
    Database db = Database::Create(path);
    db.Execute("CREATE TABLE [Nodes] ([Node ID] SMALLINT PRIMARY KEY, [Name] VARCHAR(200))");
    db.Execute("CREATE TABLE [Points] ([Node ID] SMALLINT, [Point] INTEGER, [Label] VARCHAR(200), "
               "PRIMARY KEY ([Node ID], [Point]))");
    db.Execute("CREATE TABLE [Zones] ([Node ID] SMALLINT, [Zone] INTEGER, [Label] VARCHAR(200), "
               "PRIMARY KEY ([Node ID], [Zone]))");
    Transaction all(db);
    for (const int16_t node : {kNode, int16_t{7}}) {
      db.Execute("INSERT INTO [Nodes] VALUES (?, 'old')", {node});
      for (int32_t point = 1; point <= kPoints; ++point)
        db.Execute("INSERT INTO [Points] VALUES (?, ?, ?)", {node, point, Label("old", point)});
      for (int32_t zone = 1; zone <= 10 * kSteps; ++zone)
        db.Execute("INSERT INTO [Zones] VALUES (?, ?, ?)", {node, zone, Label("old", zone)});
    }
    all.Commit();
  }

  static constexpr int32_t kPoints = 300;
  static constexpr int32_t kSteps = 6;

  static std::string Label(const char* age, int32_t number) {
    return std::string(age) + " " + std::to_string(number) + std::string(100, '.');
  }

  struct Outcome {
    bool saved = false;
    int32_t error = 0;                // what the change ended with
    std::vector<int32_t> stepErrors;  // what each step that failed and was passed over gave
  };

  // The node saved anew as the programs' writers save one: its zones removed and written again,
  // its points edited in place, step after step (through SQL and through recordsets), each step in
  // a savepoint of its own whose failure is noted and passed over, as they do with a record that
  // breaks a rule; all in one transaction.
  static Outcome Change(Database& db) {
    Outcome outcome;
    try {
      Transaction change(db);
      db.Execute("DELETE FROM [Zones] WHERE [Node ID] = ?", {kNode});
      for (int32_t step = 0; step < kSteps; ++step) {
        try {
          Transaction part(db);
          const int32_t first = step * kPoints / kSteps + 1;
          Recordset points = db.OpenRecordset("SELECT * FROM [Points] WHERE [Node ID] = ? AND [Point] BETWEEN ? AND ?",
                                              RecordsetType::Dynaset, std::vector<Value>{Value(kNode), Value(first),
                                                                                          Value(first + kPoints / kSteps - 1)});
          for (; !points.Eof(); points.MoveNext()) {
            points.Edit();
            points.SetField("Label", Value(Label("new", points.Field("Point").AsInt32())));
            points.Update();
          }
          for (int32_t zone = step * 10 + 1; zone <= step * 10 + 10; ++zone)
            db.Execute("INSERT INTO [Zones] VALUES (?, ?, ?)", {kNode, zone, Label("new", zone)});
          part.Commit();
        } catch (const DaoError& error) {
          outcome.stepErrors.push_back(error.Number());
        }
      }
      db.Execute("UPDATE [Nodes] SET [Name] = 'new' WHERE [Node ID] = ?", {kNode});
      change.Commit();
      outcome.saved = outcome.stepErrors.empty();
    } catch (const DaoError& error) {
      outcome.error = error.Number();
    }
    return outcome;
  }

  // Every row of the file, as text.
  static std::string Contents(const std::string& file) {
    Database db = Database::Open(file, {.checkIntegrity = true});
    std::string rows;
    for (const char* source : {"SELECT * FROM [Nodes] ORDER BY 1", "SELECT * FROM [Points] ORDER BY 1, 2",
                               "SELECT * FROM [Zones] ORDER BY 1, 2"}) {
      for (Recordset rs = db.OpenRecordset(source, RecordsetType::Snapshot); !rs.Eof(); rs.MoveNext()) {
        for (const FieldInfo& field : rs.Fields()) rows += rs.Field(field.name).AsTextOr("NULL") + "|";
        rows += "\n";
      }
    }
    return rows;
  }
};

}  // namespace

TEST_F(DiskFailureTest, AChangeThatTheDiskFailsAtAnyWriteLeavesTheFileWholeOldOrNew) {
  const std::string old = Contents(path);
  FailingDisk disk;
  int64_t writes = 0;
  const std::string whole = folder.File("whole.mdb");
  std::filesystem::copy_file(path, whole);
  {
    Database db = Database::Open(whole);
    disk.CountWritesFromNow();
    ASSERT_TRUE(Change(db).saved);
    writes = disk.Writes();
  }
  const std::string changed = Contents(whole);
  ASSERT_NE(changed, old);
  ASSERT_GT(writes, 20) << "the change writes in many steps";
  const std::string original = folder.File("original.mdb");
  std::filesystem::copy_file(path, original);

  for (const DiskFault fault : {DiskFault::Full, DiskFault::IoError}) {
    for (int64_t write = 1; write <= writes; ++write) {
      SCOPED_TRACE((fault == DiskFault::Full ? "full at write " : "I/O error at write ") + std::to_string(write));
      std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
      Outcome outcome;
      {
        Database db = Database::Open(path);
        disk.FailFrom(write, fault);
        outcome = Change(db);
        disk.Heal();
      }
      const std::string now = Contents(path);
      if (outcome.saved) {
        EXPECT_FALSE(disk.HasFailed()) << "saved over a failed write";
        EXPECT_EQ(now, changed) << "saved, but not as the change was made";
        continue;
      }
      EXPECT_EQ(now, old) << "not saved, but the file changed";
      const int32_t expected = fault == DiskFault::Full ? jet::kDiskFull : jet::kDiskError;
      EXPECT_EQ(outcome.error, expected);
      for (const int32_t stepError : outcome.stepErrors) EXPECT_EQ(stepError, expected) << "a step went on";
    }
  }
}

TEST_F(DiskFailureTest, AFailedTransactionRefusesEveryStatementUntilItsOwnerEndsIt) {
  FailingDisk disk;
  Database db = Database::Open(path);
  db.BeginTrans();
  db.BeginTrans();
  disk.FailFrom(1, DiskFault::IoError);
  EXPECT_EQ(JetErrorOf([&] { db.Execute("DELETE FROM [Points]"); }), jet::kDiskError);
  disk.Heal();
  // Nothing of it stands, and nothing goes on: reads, writes, savepoints and commits at every
  // level fail with the error that ended it; a rollback ends only its own level.
  for (const auto& step : std::vector<std::function<void()>>{
           [&] { db.Execute("INSERT INTO [Nodes] VALUES (9, 'alone')"); },
           [&] { db.OpenRecordset("Nodes", RecordsetType::Snapshot); },
           [&] { db.BeginTrans(); },
           [&] { db.CommitTrans(); },
       })
    EXPECT_EQ(JetErrorOf(step), jet::kDiskError);
  EXPECT_EQ(db.TransactionLevel(), 2);
  db.Rollback();
  EXPECT_EQ(JetErrorOf([&] { db.CommitTrans(); }), jet::kDiskError);
  EXPECT_EQ(db.TransactionLevel(), 1);
  db.Rollback();
  // Ended by its owner: the database works again, and the file holds what it held.
  EXPECT_EQ(db.TransactionLevel(), 0);
  EXPECT_EQ(db.Execute("UPDATE [Nodes] SET [Name] = 'after' WHERE [Node ID] = 7"), 1);
  EXPECT_EQ(db.OpenRecordset("SELECT * FROM [Points]", RecordsetType::Snapshot).RecordCount(), 2 * kPoints);
}
