// What the layer's kept statements and reading shortcuts must not change: recordsets on one query
// stay apart, kept statements follow schema changes, a dynaset shows what another connection
// changed, and values bound for one run never leak into the next.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/scratch_folder.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace prolarch::dao;
using namespace prolarch::dao::test;

namespace {

constexpr int kPoints = 300;

class StatementReuseTest : public ::testing::Test {
protected:
  ScratchFolder folder;
  std::string path = folder.File("reuse.mdb");
  Database db = Database::Create(path);

  void SetUp() override {
    db.ExecuteScript(R"(
      CREATE TABLE [Points] ([Node ID] SMALLINT NOT NULL, [Device ID] SMALLINT NOT NULL, [Label] VARCHAR(20),
        PRIMARY KEY ([Node ID], [Device ID]));
      WITH RECURSIVE N(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM N WHERE n < 300)
      INSERT INTO [Points] SELECT 1 + (n - 1) % 2, n, 'Point ' || n FROM N;
    )");
  }

  // The labels of a recordset from its current row on.
  static std::vector<std::string> LabelsFromHere(Recordset& rs, int count) {
    std::vector<std::string> labels;
    for (int i = 0; i < count && !rs.Eof(); ++i, rs.MoveNext()) labels.push_back(rs.Field("Label").AsTextOr("<null>"));
    return labels;
  }
};

}  // namespace

TEST_F(StatementReuseTest, RecordsetsOnOneQueryWalkedInTurnKeepTheirOwnRowsAndValues) {
  const char* sql = "SELECT * FROM [Points] WHERE [Node ID] = ? ORDER BY [Device ID]";
  for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
    Recordset odd = db.OpenRecordset(sql, type, std::vector<Value>{1});
    Recordset even = db.OpenRecordset(sql, type, std::vector<Value>{2});
    Recordset oddAgain = db.OpenRecordset(sql, type, std::vector<Value>{1});
    EXPECT_EQ(odd.RecordCount(), kPoints / 2);
    EXPECT_EQ(even.RecordCount(), kPoints / 2);
    for (int row = 0; row < kPoints / 2; ++row) {
      ASSERT_EQ(odd.Field("Device ID").AsInt32(), 2 * row + 1);
      ASSERT_EQ(even.Field("Device ID").AsInt32(), 2 * row + 2);
      ASSERT_EQ(even.Field("Label").AsText(), "Point " + std::to_string(2 * row + 2));
      ASSERT_EQ(odd.Field("Label").AsText(), "Point " + std::to_string(2 * row + 1));
      odd.MoveNext();
      if (row % 2 == 0) oddAgain.MoveNext();
      even.MoveNext();
    }
    EXPECT_TRUE(odd.Eof());
    EXPECT_TRUE(even.Eof());
    EXPECT_EQ(oddAgain.Field("Device ID").AsInt32(), kPoints / 2 + 1) << "the third one stays where it was";
  }
  // One dynaset writes while another over the same rows rests in the middle of them.
  Recordset writer = db.OpenRecordset(sql, RecordsetType::Dynaset, std::vector<Value>{1});
  Recordset reader = db.OpenRecordset(sql, RecordsetType::Dynaset, std::vector<Value>{1});
  reader.Move(2);
  EXPECT_EQ(reader.Field("Label").AsText(), "Point 5");
  for (; !writer.Eof(); writer.MoveNext()) {
    writer.Edit();
    writer.SetField("Label", "Edited " + std::to_string(writer.Field("Device ID").AsInt32()));
    writer.Update();
  }
  reader.MoveNext();
  EXPECT_EQ(LabelsFromHere(reader, 2), (std::vector<std::string>{"Edited 7", "Edited 9"}));
}

TEST_F(StatementReuseTest, KeptStatementsFollowTablesAddedAlteredAndMadeAgain) {
  const char* insert = "INSERT INTO [Points] ([Node ID], [Device ID], [Label]) VALUES (?, ?, ?)";
  EXPECT_EQ(db.Execute(insert, {3, 1, "before"}), 1);
  Recordset open = db.OpenRecordset("Points");
  db.Execute("ALTER TABLE [Points] ADD COLUMN [Zone] SMALLINT DEFAULT 7");
  EXPECT_EQ(db.Execute(insert, {3, 2, "after"}), 1);
  EXPECT_EQ(db.Execute("UPDATE [Points] SET [Label] = ? WHERE [Device ID] = ?", {"first", 1}), 2);
  EXPECT_EQ(open.Field("Label").AsText(), "first") << "a dynaset opened before the change reads its own fields";
  EXPECT_EQ(open.Fields().size(), 3u);
  Recordset added = db.OpenRecordset("SELECT * FROM [Points] WHERE [Node ID] = ?", RecordsetType::Snapshot,
                                     std::vector<Value>{3});
  ASSERT_EQ(added.Fields().size(), 4u);
  EXPECT_EQ(added.Field("Zone").AsInt32(), 7);
  EXPECT_EQ(JetErrorOf([&] { (void)db.Execute(insert, {3, 3, "way too long for the label field"}); }), jet::kTextTooLong)
      << "the column rules still hold";
  open.Close();

  // The table made again with its columns in another order: the kept insert still puts each
  // value in its own column.
  db.ExecuteScript(R"(
    DROP TABLE [Points];
    CREATE TABLE [Other] ([Id] INTEGER);
  )");
  EXPECT_EQ(JetErrorOf([&] { (void)db.Execute(insert, {3, 4, "gone"}); }), jet::kObjectNotFound);
  db.Execute("CREATE TABLE [Points] ([Label] VARCHAR(20), [Device ID] SMALLINT, [Node ID] SMALLINT)");
  EXPECT_EQ(db.Execute(insert, {4, 5, "again"}), 1);
  Recordset again = db.OpenRecordset("Points");
  EXPECT_EQ(again.Field("Label").AsText(), "again");
  EXPECT_EQ(again.Field("Node ID").AsInt32(), 4);
  EXPECT_EQ(again.Field("Device ID").AsInt32(), 5);
}

TEST_F(StatementReuseTest, ADynasetShowsWhatAnotherConnectionChangedOrDeletedWhenARowBecomesCurrent) {
  Recordset rs = db.OpenRecordset("SELECT * FROM [Points] WHERE [Node ID] = ?", RecordsetType::Dynaset,
                                  std::vector<Value>{1});
  EXPECT_EQ(rs.Field("Label").AsText(), "Point 1");
  // The other connection does not wait: a lock still held by the resting recordset would fail it.
  Database other = Database::Open(path, {.busyTimeoutMs = 0});
  other.Execute("UPDATE [Points] SET [Label] = 'Changed' WHERE [Device ID] IN (1, 3, 199)");
  other.Execute("DELETE FROM [Points] WHERE [Device ID] IN (5, 201)");
  EXPECT_EQ(rs.Field("Label").AsText(), "Point 1") << "the current row stays as read until it becomes current again";
  rs.MoveNext();
  EXPECT_EQ(rs.Field("Label").AsText(), "Changed");
  rs.MoveNext();
  EXPECT_EQ(JetErrorOf([&] { (void)rs.Field("Label"); }), jet::kRecordDeleted);
  rs.MovePrevious();
  rs.MovePrevious();
  EXPECT_EQ(rs.Field("Label").AsText(), "Changed");
  rs.Move(99);
  EXPECT_EQ(rs.Field("Device ID").AsInt32(), 199);
  EXPECT_EQ(rs.Field("Label").AsText(), "Changed");
  rs.MoveNext();
  EXPECT_EQ(JetErrorOf([&] { rs.Edit(); }), jet::kRecordDeleted);
  EXPECT_EQ(rs.RecordCount(), kPoints / 2) << "the keyset keeps the rows taken at the open";

  // Inside this connection's transaction its own changes show, and a rollback takes them back.
  rs.MoveFirst();
  {
    Transaction transaction(db);
    rs.MoveNext();
    EXPECT_EQ(rs.Field("Label").AsText(), "Changed");
    db.Execute("UPDATE [Points] SET [Label] = 'Mine' WHERE [Device ID] = 7");
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(rs.Field("Label").AsText(), "Mine");
  }
  rs.MovePrevious();
  rs.MoveNext();
  EXPECT_EQ(rs.Field("Label").AsText(), "Point 7");
}

TEST_F(StatementReuseTest, ValuesAreBoundAfreshForEveryRun) {
  QueryDef query = db.CreateQueryDef("UPDATE [Points] SET [Label] = :label WHERE [Device ID] = :device", {"label", "device"});
  const std::vector<std::pair<Value, int>> runs = {{Value("text"), 1}, {Value(), 2}, {Value("again"), 3}, {Value(""), 4}};
  for (const auto& [label, device] : runs) {
    query.SetParameter("label", label);
    query.SetParameter("device", device);
    EXPECT_EQ(query.Execute(), 1);
  }
  Recordset rs = db.OpenRecordset("SELECT [Label] FROM [Points] WHERE [Device ID] <= 4 ORDER BY [Device ID]",
                                  RecordsetType::Snapshot);
  EXPECT_EQ(LabelsFromHere(rs, 4), (std::vector<std::string>{"text", "<null>", "again", ""}));

  const char* relabel = "UPDATE [Points] SET [Label] = ? WHERE [Device ID] = ?";
  {
    // A value whose text is gone once the call returns.
    std::string temporary = "temporary";
    db.Execute(relabel, {Value(temporary), 5});
    temporary.assign(20, 'x');
  }
  EXPECT_EQ(JetErrorOf([&] { (void)db.Execute(relabel, {Value("short")}); }), jet::kTooFewParameters);
  EXPECT_EQ(db.Execute(relabel, {Value("kept"), 6}), 1);
  Recordset check = db.OpenRecordset("SELECT [Label] FROM [Points] WHERE [Device ID] IN (5, 6) ORDER BY [Device ID]",
                                     RecordsetType::Snapshot);
  EXPECT_EQ(LabelsFromHere(check, 2), (std::vector<std::string>{"temporary", "kept"}));

  // A parameter query opened again with other values gives the rows of those values.
  auto queries = std::make_shared<ProgramQueries>();
  queries->AddQuery({"Node points", "SELECT * FROM [Points] WHERE [Node ID] = :node AND [Device ID] <= :last", {"node", "last"}});
  db = Database::Open(path, {.queries = queries});
  for (const auto& [node, last, count] : {std::tuple{1, 10, 5}, std::tuple{2, 10, 5}, std::tuple{1, 3, 2}}) {
    QueryDef points = db.QueryDefByName("Node points");
    points.SetParameter(0, node);
    points.SetParameter(1, last);
    EXPECT_EQ(points.OpenRecordset(RecordsetType::Snapshot).RecordCount(), count);
  }
}
