#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

class QueryDefTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("queries.mdb");
  Database db = Database::Create(path);

  void SetUp() override {
    db.ExecuteScript(R"(
      CREATE TABLE [Loops] ([NetworkID] INTEGER, [Node ID] SMALLINT, [Loop ID] SMALLINT, [Installed] YESNO);
      INSERT INTO [Loops] VALUES (1, 5, 1, -1), (1, 5, 2, 0), (1, 5, 3, -1), (1, 6, 1, -1), (2, 5, 1, -1);
    )");
  }

  // The database opened again with the program's saved queries.
  void OpenWith(std::shared_ptr<ProgramQueries> queries) { db = Database::Open(path, {.queries = std::move(queries)}); }
  void OpenWith(ProgramQuery query) {
    auto queries = std::make_shared<ProgramQueries>();
    queries->AddQuery(std::move(query));
    OpenWith(queries);
  }

  int64_t Count(const char* where) {
    return db.OpenRecordset(std::string("SELECT * FROM [Loops] WHERE ") + where, RecordsetType::Snapshot).RecordCount();
  }
};

}  // namespace

TEST_F(QueryDefTest, ParametersGoByDeclaredPositionWhateverTheirPlaceInTheText) {
  // Declared as (node, network, loop) while the text names them in another order.
  OpenWith({"RemoveLoop", "DELETE FROM [Loops] WHERE [Loop ID] = :loop AND [NetworkID] = :network AND [Node ID] = :node",
            {"node", "network", "loop"}});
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
  QueryDef query = db.CreateQueryDef("UPDATE [Loops] SET [Installed] = 0 WHERE [Node ID] = ? AND [NetworkID] = ?");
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
    QueryDef query = db.CreateQueryDef(c.sql, {"node"});
    query.SetParameter("node", 9);
    EXPECT_EQ(query.Execute(), c.rows);
  }
  EXPECT_EQ(Count("[Node ID] = 9"), 6);
  // A statement that defines tables leaves the last change's count behind it: it changed no rows.
  EXPECT_EQ(db.Execute("CREATE TABLE [Spare] ([Id] INTEGER)"), 0);
}

TEST_F(QueryDefTest, TheProgramsViewsAndQueriesAreFoundByNameAndNothingElseIs) {
  auto queries = std::make_shared<ProgramQueries>();
  queries->AddView("InstalledLoops", "SELECT * FROM [Loops] WHERE [Installed] <> 0");
  queries->AddQuery({"qrySys2Loop", "SELECT [Loop ID] FROM [Loops] WHERE [Node ID] = :id AND [NetworkID] = :networkNum",
                     {"id", "networkNum"}});
  queries->AddQuery({"Broken", "DELETE FROM [Loops] WHERE [Node ID] = :node", {"id"}});
  OpenWith(queries);

  EXPECT_TRUE(db.TableExists("installedloops")) << "a view of the program's reads as a table";
  EXPECT_EQ(db.OpenRecordset("InstalledLoops").RecordCount(), 4);
  EXPECT_EQ(db.QueryDefByName("InstalledLoops").OpenRecordset(RecordsetType::Snapshot).RecordCount(), 4);
  EXPECT_EQ(db.Fields("InstalledLoops").size(), 4u);

  QueryDef loops = db.QueryDefByName("QRYSYS2LOOP");
  EXPECT_EQ(loops.Name(), "qrySys2Loop");
  loops.SetParameter("id", 5);
  loops.SetParameter("networkNum", 1);
  EXPECT_EQ(loops.OpenRecordset(RecordsetType::Snapshot).RecordCount(), 3);
  EXPECT_EQ(db.OpenRecordset("qrySys2Loop", RecordsetType::Snapshot, std::vector<Value>{6, 1}).RecordCount(), 1);
  EXPECT_EQ(JetErrorOf([&] { loops.Execute(); }), jet::kCannotExecuteSelect);
  EXPECT_EQ(JetErrorOf([&] { db.QueryDefByName("Broken"); }), jet::kInvalidArgument)
      << "a statement naming a parameter it does not declare";

  // Another connection to the file, without the program's queries, finds none of them.
  Database other = Database::Open(path);
  EXPECT_FALSE(other.QueryDefExists("InstalledLoops"));
  EXPECT_FALSE(other.TableExists("InstalledLoops"));
  EXPECT_EQ(JetErrorOf([&] { other.QueryDefByName("qrySys2Loop"); }), jet::kObjectNotFound);
}

TEST_F(QueryDefTest, MissingQueriesAndUnsavedOnes) {
  EXPECT_EQ(JetErrorOf([&] { db.QueryDefByName("Nothing"); }), jet::kObjectNotFound);
  EXPECT_EQ(JetErrorOf([&] { db.OpenRecordset("Nothing"); }), jet::kObjectNotFound);
  QueryDef temporary = db.CreateQueryDef("DELETE FROM [Loops] WHERE [NetworkID] = ?");
  EXPECT_EQ(temporary.Name(), "");
  EXPECT_FALSE(db.QueryDefExists(""));
  temporary.SetParameter(0, 2);
  EXPECT_EQ(temporary.Execute(), 1);
  EXPECT_EQ(JetErrorOf([&] { db.CreateQueryDef("DELETE FROM [No Such Table]"); }), jet::kObjectNotFound);
}
