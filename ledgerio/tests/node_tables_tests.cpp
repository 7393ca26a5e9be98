#include <gtest/gtest.h>

#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/ledgerio/node_tables.h>

#include "ledgerio_fixture.h"

namespace {

using prolarch::dao::Database;
using prolarch::dao::Value;

struct NodeTable {
  const char* table;
  const char* nodeColumn;
};

const NodeTable kQx7391Tables[] = {
    {"QX7391 Annunciator Points", "Node ID"}, {"QX7391 Annunciators", "Node ID"},
    {"QX7391 Device Data", "Node ID"},        {"QX7391 Loop Data", "Node ID"},
    {"QX7391 System Data", "Node ID"},        {"QX7391DiagMain", "NodeID"},
    {"QX7391DiagCbeErrs", "NodeID"},          {"QX7391DiagRebootTimes", "NodeID"},
    {"QX7391DiagSoftwareClearTimes", "NodeID"}, {"QX7391DiagTypeIdErrs", "NodeID"},
    {"QX7391DiagValidPatterns", "NodeID"},    {"QX7391DiagCommFailMessages", "NodeID"},
    {"QX7391DiagCommErrs", "NodeID"},         {"QX7391DiagAssemblyErrs", "NodeID"},
    {"QX7391DiagOverflow", "NodeID"},
};
const NodeTable kQz700Tables[] = {
    {"QZ700 Annunciator Points", "Node ID"}, {"QZ700 Annunciators", "Node ID"}, {"QZ700 Device Data", "Node ID"},
    {"QZ700 Loop Data", "Node ID"},          {"QZ700 System Data", "Node ID"},
};

// Nodes 7 (in sites 1 and 2) and 8 in every table of both models: one row per site and node,
// its other required columns 1.
class NodeRemoval : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase();
    Database db = Database::Open(path);
    prolarch::dao::Transaction transaction(db);
    for (const auto* tables : {&kQx7391TablesAll, &kQz700TablesAll})
      for (const NodeTable& t : *tables)
        for (const auto& [site, node] : {std::pair{1, 7}, std::pair{2, 7}, std::pair{1, 8}}) Insert(db, t, site, node);
    transaction.Commit();
  }

  static void Insert(Database& db, const NodeTable& t, int32_t site, int32_t node) {
    std::string columns = "[NetworkID], [" + std::string(t.nodeColumn) + "]", values = "?, ?";
    for (const auto& field : db.Fields(t.table)) {
      if (!field.required || field.name == "NetworkID" || field.name == t.nodeColumn) continue;
      columns += ", [" + field.name + "]";
      values += ", 1";
    }
    db.Execute("INSERT INTO [" + std::string(t.table) + "] (" + columns + ") VALUES (" + values + ")", {site, node});
  }

  int64_t Rows(const NodeTable& t, int32_t node) const {
    return RowCount(path, t.table, "[" + std::string(t.nodeColumn) + "] = ?", {node});
  }

  // Node 7 gone from `gone` and still in `kept`; node 8 everywhere.
  void ExpectNode7GoneFrom(std::span<const NodeTable> gone, std::span<const NodeTable> kept) const {
    for (const NodeTable& t : gone) {
      EXPECT_EQ(Rows(t, 7), 0) << t.table;
      EXPECT_EQ(Rows(t, 8), 1) << t.table;
    }
    for (const NodeTable& t : kept) EXPECT_EQ(Rows(t, 7), 2) << t.table;
  }

  static constexpr std::span<const NodeTable> kQx7391TablesAll{kQx7391Tables};
  static constexpr std::span<const NodeTable> kQz700TablesAll{kQz700Tables};
  std::string path;
};

TEST_F(NodeRemoval, ByPathDeletesTheNodeOfEverySiteFromTheFifteenTables) {
  EXPECT_EQ(RemoveXldrDbEntries(7, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ExpectNode7GoneFrom(kQx7391TablesAll, kQz700TablesAll);
}

TEST_F(NodeRemoval, WithoutTheLockByPathDeletesTheSameTables) {
  EXPECT_EQ(RemoveQX7391XldrDbEntries(7, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ExpectNode7GoneFrom(kQx7391TablesAll, kQz700TablesAll);
}

TEST_F(NodeRemoval, ByKindDeletesTheSecondModelTooAndUsesTheKindAsked) {
  const std::string other = FreshDatabase("other.mdb");
  ASSERT_EQ(BindDatabaseToLedgerioMgr(other.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
  ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  EXPECT_EQ(RemoveQX7391DatabaseNodeEntries(7, false), LEDGERIO_MGR_SUCCESS);
  ExpectNode7GoneFrom(kQx7391TablesAll, kQz700TablesAll);
  EXPECT_EQ(RemoveDatabaseEntries(7, false), LEDGERIO_MGR_SUCCESS);
  ExpectNode7GoneFrom(kQx7391TablesAll, {});
  ExpectNode7GoneFrom(kQz700TablesAll, {});
  EXPECT_EQ(RemoveDatabaseEntries(8, true), LEDGERIO_MGR_SUCCESS);  // the run-time file has no node 8
  EXPECT_EQ(Rows(kQx7391Tables[0], 8), 1);
}

TEST_F(NodeRemoval, ANodeWithoutRowsIsRemovedWithoutComplaint) {
  EXPECT_EQ(RemoveXldrDbEntries(9, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ExpectNode7GoneFrom({}, kQx7391TablesAll);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(NodeRemoval, ByKindNeedsItsKindsBound) {
  ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
  EXPECT_EQ(RemoveDatabaseEntries(7, true), LEDGERIO_MGR_NOT_BOUND);  // the upload/download kind is missing
  EXPECT_EQ(RemoveDatabaseEntries(7, false), LEDGERIO_MGR_NOT_BOUND);
  EXPECT_EQ(RemoveQX7391DatabaseNodeEntries(7, false), LEDGERIO_MGR_NOT_BOUND);
  ExpectNode7GoneFrom({}, kQx7391TablesAll);
}

TEST_F(NodeRemoval, ATableThatFailsIsReportedAndTheOthersStillGo) {
  Execute(path, "DROP TABLE [QX7391DiagCbeErrs]");
  for (const auto& remove : {std::function([&] { return RemoveXldrDbEntries(7, path.c_str()); }),
                             std::function([&] { return RemoveQX7391XldrDbEntries(7, path.c_str()); })}) {
    lines_.clear();
    EXPECT_EQ(remove(), LEDGERIO_MGR_DATABASE_ERROR);
    EXPECT_EQ(lines_, std::vector<std::string>{"Database Error 3078."});
  }
  std::vector<NodeTable> others;
  for (const NodeTable& t : kQx7391Tables)
    if (std::string(t.table) != "QX7391DiagCbeErrs") others.push_back(t);
  ExpectNode7GoneFrom(others, {});
}

TEST_F(NodeRemoval, ADatabaseThatAnotherConnectionIsWritingGivesSixteenWithoutALine) {
  Database writer = Database::Open(path);
  writer.BeginTrans();
  writer.Execute("UPDATE [QX7391 Loop Data] SET [DetectorMode] = 1");
  EXPECT_EQ(RemoveXldrDbEntries(7, path.c_str()), LEDGERIO_MGR_TABLE_LOCKED);
  EXPECT_TRUE(lines_.empty());
  writer.Rollback();
  ExpectNode7GoneFrom({}, kQx7391TablesAll);
}

// Node 0 puts a fresh copy of the template in the file's place.
class Reset : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase();
    Execute(path, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (1, 7)");
    bytes = FileBytes(path);
  }
  std::string path;
  std::string bytes;
};

TEST_F(Reset, ReplacesTheFileAtThePathAndNoOther) {
  const std::string other = FreshDatabase("other.mdb");
  Execute(other, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (1, 7)");
  const auto names = FolderNames();
  EXPECT_EQ(RemoveXldrDbEntries(0, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(SchemaOf(path), SchemaOf(TemplatePath()));
  EXPECT_EQ(RowCount(path, "QX7391 System Data"), 0);
  EXPECT_EQ(RowCount(other, "QX7391 System Data"), 1);
  EXPECT_EQ(FolderNames(), names);
}

TEST_F(Reset, ByKindReplacesTheBoundFile) {
  ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD), LEDGERIO_MGR_BOUND_EXISTING);
  EXPECT_EQ(RemoveDatabaseEntries(0, false), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(RowCount(path, "QX7391 System Data"), 0);
}

TEST_F(Reset, AFileInUseIsLeftAlone) {
  const auto names = FolderNames();
  {
    Database open = Database::Open(path);  // idle, holding no lock: open is enough
    EXPECT_EQ(RemoveXldrDbEntries(0, path.c_str()), LEDGERIO_MGR_TEMPLATE_FAILED);
    EXPECT_EQ(FolderNames(), names);
    EXPECT_EQ(RowCount(path, "QX7391 System Data"), 1);
  }
  EXPECT_EQ(FileBytes(path), bytes);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("is in use"), std::string::npos);
  EXPECT_EQ(RemoveXldrDbEntries(0, path.c_str()), LEDGERIO_MGR_SUCCESS);  // closed, it can go
}

TEST_F(Reset, WithoutATemplateTheFileIsLeftAlone) {
  fs::remove(folder_ / "runtime.dat");
  const auto names = FolderNames();
  EXPECT_EQ(RemoveXldrDbEntries(0, path.c_str()), LEDGERIO_MGR_TEMPLATE_FAILED);
  EXPECT_EQ(RemoveXldrDbEntries(0, nullptr), LEDGERIO_MGR_TEMPLATE_FAILED);
  EXPECT_EQ(FileBytes(path), bytes);
  EXPECT_EQ(FolderNames(), names);
}

struct VersionCase {
  const char* name;
  const char* setup;  // SQL run on a fresh database, or null
  LEDGERIO_MGR_ERR expected;
  int16_t version;  // after the call, which starts from -1
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

const VersionCase kVersionCases[] = {
    {"OurProduct", "UPDATE [Globals] SET [Product ID] = 'CSX 1.0', [Revision] = 3", LEDGERIO_MGR_SUCCESS, 3},
    {"ProductInOtherCase", "UPDATE [Globals] SET [Product ID] = 'csx 1.0', [Revision] = 3", LEDGERIO_MGR_SUCCESS, 25000},
    {"OtherProduct", "UPDATE [Globals] SET [Product ID] = 'Other', [Revision] = 3", LEDGERIO_MGR_SUCCESS, 25000},
    {"NullProduct", "UPDATE [Globals] SET [Product ID] = NULL", LEDGERIO_MGR_SUCCESS, 25000},
    {"NullRevision", "UPDATE [Globals] SET [Revision] = NULL", LEDGERIO_MGR_ROW_MISSING, -1},
    {"EmptyGlobals", "DELETE FROM [Globals]", LEDGERIO_MGR_ROW_MISSING, -1},
    {"NoGlobals", "DROP TABLE [Globals]", LEDGERIO_MGR_ROW_MISSING, -1},
};

class Version : public LedgerioTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(Version, IsTheRevisionOfOurProductOnly) {
  const std::string path = FreshDatabase();
  Execute(path, GetParam().setup);
  int16_t version = -1;
  EXPECT_EQ(GetXldrDatabaseVersion(version, path.c_str()), GetParam().expected);
  EXPECT_EQ(version, GetParam().version);
  EXPECT_EQ(lines_.size(), GetParam().expected == LEDGERIO_MGR_SUCCESS ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Version, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LedgerioTest, TheNodeListHasOneEntryPerSystemRowInTableOrder) {
  const std::string path = FreshDatabase();
  Execute(path, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (1, 12), (0, 0), (2, 12), (1, 300)");
  uint8_t nodes[LEDGERIO_NODE_LIST_CAPACITY + 1] = {};
  nodes[4] = 0xEE;
  uint16_t count = 99;
  EXPECT_EQ(GetQx7391NodesInXldrDatabase(count, nodes, path.c_str()), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(std::vector<int>(nodes, nodes + 5), (std::vector<int>{12, 0, 12, 300 & 0xFF, 0xEE}));
}

TEST_F(LedgerioTest, TheNodeListStopsAtTheCallersArray) {
  const std::string path = FreshDatabase();
  Execute(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 241) "
                "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) SELECT i, 5 FROM n");
  uint8_t nodes[LEDGERIO_NODE_LIST_CAPACITY + 1] = {};
  nodes[LEDGERIO_NODE_LIST_CAPACITY] = 0xEE;
  uint16_t count = 0;
  EXPECT_EQ(GetQx7391NodesInXldrDatabase(count, nodes, path.c_str()), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(count, LEDGERIO_NODE_LIST_CAPACITY);
  EXPECT_EQ(nodes[LEDGERIO_NODE_LIST_CAPACITY], 0xEE);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("more than 240"), std::string::npos);
}

TEST_F(LedgerioTest, NodeNumberAndTypeEditTheFirstRowOfTheNodeOrAddABareOne) {
  const std::string path = FreshDatabase();
  Execute(path, "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [QX7391 Database], [Job Name]) "
                "VALUES (5, 7, 0, 'job')");
  EXPECT_EQ(WriteNodeNumAndType(7, 1, path.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteNodeNumAndType(9, 0x100, path.c_str()), LEDGERIO_MGR_SUCCESS);  // low 8 bits: false
  EXPECT_EQ(RowCount(path, "QX7391 System Data"), 2);
  EXPECT_EQ(QueryValue(path, "SELECT [QX7391 Database] FROM [QX7391 System Data] WHERE [Node ID] = 7").AsInt64(), -1);
  EXPECT_EQ(QueryValue(path, "SELECT [Job Name] FROM [QX7391 System Data] WHERE [Node ID] = 7").AsText(), "job");
  EXPECT_EQ(QueryValue(path, "SELECT [QX7391 Database] FROM [QX7391 System Data] WHERE [Node ID] = 9").AsInt64(), 0);
  EXPECT_EQ(QueryValue(path, "SELECT [NetworkID] FROM [QX7391 System Data] WHERE [Node ID] = 9").AsInt64(), 0);
  EXPECT_TRUE(QueryValue(path, "SELECT [Job Name] FROM [QX7391 System Data] WHERE [Node ID] = 9").IsNull());
}

}  // namespace
