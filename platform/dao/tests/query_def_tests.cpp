#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include "scratch_folder.h"

using namespace prolarch::dao;

namespace {

class QueryDefTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  Database db = Database::Create(folder.File("queries.mdb"));

  void SetUp() override {
    db.ExecuteScript(R"(
      CREATE TABLE [Loops] ([NetworkID] INTEGER, [Node ID] SMALLINT, [Loop ID] SMALLINT, [Installed] YESNO);
      INSERT INTO [Loops] VALUES (1, 5, 1, -1), (1, 5, 2, 0), (1, 5, 3, -1), (1, 6, 1, -1), (2, 5, 1, -1);
    )");
  }

  int64_t Count(const char* where) {
    return db.OpenRecordset(std::string("SELECT * FROM [Loops] WHERE ") + where, RecordsetType::Snapshot).RecordCount();
  }
};

}  // namespace

TEST_F(QueryDefTest, ParametersGoByDeclaredPositionWhateverTheirPlaceInTheText) {
  // Declared as (node, network, loop) while the text names them in another order.
  db.CreateQueryDef("RemoveLoop", "DELETE FROM [Loops] WHERE [Loop ID] = :loop AND [NetworkID] = :network AND [Node ID] = :node",
                    {"node", "network", "loop"});
  QueryDef query = db.QueryDefByName("removeloop");
  EXPECT_EQ(query.Name(), "RemoveLoop");
  EXPECT_EQ(query.ParameterCount(), 3);
  query.SetParameter(0, 5);
  query.SetParameter(1, 1);
  query.SetParameter(2, 3);
  EXPECT_EQ(query.Execute(), 1);
  EXPECT_EQ(Count("[Loop ID] = 3"), 0);
  EXPECT_EQ(Count("[Loop ID] = 1"), 3);

  query.SetParameter("LOOP", 1);
  EXPECT_EQ(query.Execute(), 1) << "names match without regard to case";
  EXPECT_EQ(Count("[Loop ID] = 1 AND [Node ID] = 5"), 1);
  EXPECT_EQ(JetErrorOf([&] { query.SetParameter("zone", 1); }), jet::kItemNotFound);
  EXPECT_EQ(JetErrorOf([&] { query.SetParameter(3, 1); }), jet::kItemNotFound);
}

TEST_F(QueryDefTest, AnUnsetParameterIsAnErrorAndChangesNothing) {
  db.CreateQueryDef("Uninstall", "UPDATE [Loops] SET [Installed] = 0 WHERE [Node ID] = ? AND [NetworkID] = ?");
  QueryDef query = db.QueryDefByName("Uninstall");
  query.SetParameter(0, 5);
  EXPECT_EQ(JetErrorOf([&] { query.Execute(); }), jet::kTooFewParameters);
  EXPECT_EQ(JetErrorOf([&] { query.OpenRecordset(); }), jet::kTooFewParameters);
  EXPECT_EQ(Count("[Installed] = 0"), 1);
  query.SetParameter(1, 1);
  EXPECT_EQ(query.Execute(), 3) << "the count of affected rows includes rows already 0";
}

TEST_F(QueryDefTest, AnActionQueryCountsItsRowsWhateverItBeginsWith) {
  struct Case {
    const char* sql;
    int32_t rows;
  };
  const Case cases[] = {
      {"WITH RECURSIVE Loop(n) AS (SELECT 4 UNION ALL SELECT n + 1 FROM Loop WHERE n < 8) "
       "INSERT INTO [Loops] SELECT 3, :node, n, -1 FROM Loop", 5},
      {"WITH Gone(n) AS (SELECT [Loop ID] FROM [Loops] WHERE [Node ID] = :node AND [Loop ID] > 6) "
       "DELETE FROM [Loops] WHERE [Node ID] = :node AND [Loop ID] IN (SELECT n FROM Gone)", 2},
      {"WITH Off AS (SELECT [Loop ID] FROM [Loops] WHERE [Node ID] = :node) "
       "UPDATE [Loops] SET [Installed] = 0 WHERE [Node ID] = :node AND [Loop ID] IN (SELECT * FROM Off)", 3},
      {"/* none left */ WITH None AS (SELECT 1) DELETE FROM [Loops] WHERE [Node ID] = :node AND [Installed] <> 0", 0},
      {"REPLACE INTO [Loops] SELECT [NetworkID], [Node ID], [Loop ID], -1 FROM [Loops] WHERE [Node ID] = :node", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    db.CreateQueryDef("Action", c.sql, {"node"});
    QueryDef query = db.QueryDefByName("Action");
    query.SetParameter("node", 9);
    EXPECT_EQ(query.Execute(), c.rows);
    db.DeleteQueryDef("Action");
  }
  EXPECT_EQ(Count("[Node ID] = 9"), 6);
  // A statement that defines tables leaves the last change's count behind it: it changed no rows.
  EXPECT_EQ(db.Execute("CREATE TABLE [Spare] ([Id] INTEGER)"), 0);
}

TEST_F(QueryDefTest, RowQueriesAreViewsAndParameterQueriesAreSavedRows) {
  db.CreateQueryDef("InstalledLoops", "SELECT * FROM [Loops] WHERE [Installed] <> 0");
  EXPECT_TRUE(db.TableExists("InstalledLoops")) << "a row query without parameters is a view";
  EXPECT_EQ(db.OpenRecordset("InstalledLoops").RecordCount(), 4);
  EXPECT_EQ(db.QueryDefByName("InstalledLoops").OpenRecordset(RecordsetType::Snapshot).RecordCount(), 4);

  db.CreateQueryDef("qrySys2Loop", "SELECT [Loop ID] FROM [Loops] WHERE [Node ID] = :id AND [NetworkID] = :networkNum",
                    {"id", "networkNum"});
  EXPECT_TRUE(db.TableExists("Saved Queries"));
  QueryDef loops = db.QueryDefByName("qrySys2Loop");
  loops.SetParameter("id", 5);
  loops.SetParameter("networkNum", 1);
  Recordset rs = loops.OpenRecordset(RecordsetType::Snapshot);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(db.OpenRecordset("qrySys2Loop", RecordsetType::Snapshot, std::vector<Value>{6, 1}).RecordCount(), 1);
  EXPECT_EQ(JetErrorOf([&] { loops.Execute(); }), jet::kCannotExecuteSelect);

  EXPECT_EQ(JetErrorOf([&] { db.CreateQueryDef("qrysys2loop", "DELETE FROM [Loops]"); }), jet::kTableExists);
  EXPECT_EQ(JetErrorOf([&] { db.CreateQueryDef("Broken", "DELETE FROM [Loops] WHERE [Node ID] = :node", {"id"}); }),
            jet::kInvalidArgument);
  EXPECT_FALSE(db.QueryDefExists("Broken"));
}

TEST_F(QueryDefTest, MissingQueriesAndUnsavedOnes) {
  EXPECT_EQ(JetErrorOf([&] { db.QueryDefByName("Nothing"); }), jet::kObjectNotFound);
  EXPECT_EQ(JetErrorOf([&] { db.DeleteQueryDef("Nothing"); }), jet::kObjectNotFound);
  QueryDef temporary = db.CreateQueryDef("", "DELETE FROM [Loops] WHERE [NetworkID] = ?");
  EXPECT_FALSE(db.QueryDefExists(""));
  temporary.SetParameter(0, 2);
  EXPECT_EQ(temporary.Execute(), 1);

  db.CreateQueryDef("Gone", "DELETE FROM [Loops] WHERE [Node ID] = ?");
  db.CreateQueryDef("GoneView", "SELECT * FROM [Loops]");
  db.DeleteQueryDef("gone");
  db.DeleteQueryDef("goneview");
  EXPECT_FALSE(db.QueryDefExists("Gone"));
  EXPECT_FALSE(db.QueryDefExists("GoneView"));
  EXPECT_EQ(JetErrorOf([&] { db.CreateQueryDef("Bad", "DELETE FROM [No Such Table]"); }), jet::kObjectNotFound);
}
