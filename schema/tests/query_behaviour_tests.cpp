// What the programs rely on the template's saved queries to do, on small nodes written into a
// copy of runtime.dat.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include <string>
#include <utility>
#include <vector>

#include "sqlite_client.h"
#include "template_files.h"

namespace prolarch::schema::test {
namespace {

using Parameters = std::vector<std::pair<std::string, dao::Value>>;

// Runs an action query of the template with its parameters set by name.
void RunSaved(const std::string& database, const std::string& name, const Parameters& parameters) {
  auto db = OpenWithRuntimeQueries(database);
  auto query = db.QueryDefByName(name);
  for (const auto& [parameter, value] : parameters) query.SetParameter(parameter, value);
  query.Execute();
}

void CopyNode(const std::string& database, int sourceNetwork, int sourceNode, int destNetwork, int destNode) {
  for (const char* query : {"CopyNodes", "CopyLoops", "CopyDevices", "CopyAnnunciatorPoints", "CopyAnnunciators"})
    RunSaved(database, query,
             {{"SourceNode", sourceNode}, {"DestNode", destNode}, {"SourceNetwork", sourceNetwork}, {"DestNetwork", destNetwork}});
}

class TemplateQueries : public ::testing::Test {
protected:
  void Write(const std::string& script) {
    auto db = dao::Database::Open(copy_.Path());
    db.ExecuteScript(script);
  }
  Rows Read(const std::string& sql) { return Query(copy_.Path(), sql); }
  // Writes through another SQLite client: the programs' connections run none of a file's triggers,
  // the updatable views' among them, which the template holds for other clients.
  void WriteWithClient(const std::string& script) {
    const ClientRun run = RunClient(copy_.Path(), script + "\n");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
  }
  const std::string& Path() const { return copy_.Path(); }

  // Node 5 of site 1: two loops, a detector, a module and a zone, an annunciator with a point.
  void WriteNode() {
    Write(R"(
      INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name], [Zone Boundary], [NFPA 72B],
                                        [Time Stamp], [Date Stamp])
      VALUES (1, 5, 'NORTH WING', 180, -1, '1899-12-30 14:05:09', '2024-03-03 00:00:00');
      INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID], [Style4/6], [DetectorMode])
      VALUES (1, 5, 1, -1, 1), (1, 5, 2, 0, 0);
      INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID],
                                        [Device Label], [CBE], [Annunciator Panel Map], [Annunciator Point Map],
                                        [Sensitivity], [Tracking], [CompareDiff])
      VALUES (1, 5, 1, 1, 1, 5, 'LOBBY SMOKE', '(Z1)', 2, 1, 1, 0, 0),
             (1, 5, 1, 1, 2, 14, 'LOBBY BELL', 'OR(Z1)', 0, 0, 0, 0, 1),
             (1, 5, 0, 1, 3, 22, 'LOBBY', '()', 0, 0, 0, 0, 0);
      INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES (1, 5, 2, 'ANN TWO');
      INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
      VALUES (1, 5, 2, 1, 33);
    )");
  }

private:
  ScratchCopy copy_{"runtime.dat"};
};

const char* const kNodeTables[] = {"QX7391 System Data", "QX7391 Loop Data", "QX7391 Device Data",
                                   "QX7391 Annunciators", "QX7391 Annunciator Points"};

TEST_F(TemplateQueries, NodeSortListsTheScratchNodeFirst) {
  Write(R"(INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (2, 5), (1, 7), (0, 0), (0, 3);)");
  EXPECT_EQ(Read("SELECT [NetworkID], [Node ID] FROM [NodeSort]"), (Rows{{"0", "0"}, {"0", "3"}, {"1", "7"}, {"2", "5"}}));
}

// The columns after the key are copied as they stand; the system row also records its source.
TEST_F(TemplateQueries, DuplicatingANodeCopiesEveryColumnAndRecordsTheSource) {
  WriteNode();
  CopyNode(Path(), 1, 5, 0, 0);
  auto db = OpenWithRuntimeQueries(Path(), {.readOnly = true});
  for (const char* table : kNodeTables) {
    SCOPED_TRACE(table);
    const auto fields = db.Fields(table);
    const std::string select = std::string("SELECT * FROM [") + table + "] WHERE [NetworkID] = ";
    auto source = Read(select + "1 AND [Node ID] = 5 ORDER BY 1, 2, 3, 4, 5");
    auto copy = Read(select + "0 AND [Node ID] = 0 ORDER BY 1, 2, 3, 4, 5");
    ASSERT_FALSE(source.empty());
    ASSERT_EQ(copy.size(), source.size());
    for (size_t row = 0; row < source.size(); ++row) {
      for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].name;
        std::string expected = source[row][i];
        if (name == "NetworkID" || name == "Node ID") expected = "0";
        if (name == "Backup Network") expected = "1";
        if (name == "Backup Node") expected = "5";
        EXPECT_EQ(copy[row][i], expected) << name;
      }
    }
  }
}

// Crash recovery copies the scratch node back onto the node without deleting it first: the
// saved values must win over the unsaved edit.
TEST_F(TemplateQueries, RestoringFromTheScratchNodeBringsBackTheSavedValues) {
  WriteNode();
  CopyNode(Path(), 1, 5, 0, 0);
  Write(R"(
    UPDATE [QX7391 Device Data] SET [Device Label] = 'EDITED' WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Type] = 1;
    UPDATE [QX7391 System Data] SET [Job Name] = 'EDITED' WHERE [NetworkID] = 1 AND [Node ID] = 5;
    DELETE FROM [QX7391 Loop Data] WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Loop ID] = 2;
  )");
  CopyNode(Path(), 0, 0, 1, 5);
  EXPECT_EQ(Read("SELECT [Device Label] FROM [QX7391 Device Data] WHERE [Node ID] = 5 AND [Type] = 1"),
            (Rows{{"LOBBY SMOKE"}}));
  EXPECT_EQ(Read("SELECT [Job Name] FROM [QX7391 System Data] WHERE [Node ID] = 5"), (Rows{{"NORTH WING"}}));
  EXPECT_EQ(Read("SELECT [Loop ID] FROM [QX7391 Loop Data] WHERE [Node ID] = 5 ORDER BY 1"), (Rows{{"1"}, {"2"}}));
}

TEST_F(TemplateQueries, ALoopCopyAddsOneKindOfPointsAndKeepsThoseTheTargetHas) {
  WriteNode();
  Write(R"(
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Device Label])
    VALUES (1, 5, 1, 2, 1, 6, 'HALL ION'), (1, 5, 2, 2, 1, 8, 'KEEP');
  )");
  RunSaved(Path(), "CopyLoopDevices", {{"NID", 5}, {"OLID", 1}, {"LID", 2}, {"TID", 1}, {"SID", 1}});
  EXPECT_EQ(Read("SELECT [Device ID], [Type], [Type ID], [Device Label], [CBE] FROM [QX7391 Device Data] "
                 "WHERE [Node ID] = 5 AND [Loop ID] = 2 ORDER BY [Type], [Device ID]"),
            (Rows{{"1", "1", "5", "LOBBY SMOKE", "(Z1)"}, {"2", "1", "8", "KEEP", "()"}}));
}

TEST_F(TemplateQueries, DeviceQueryCountsEachPointsOwnErrorsAndDeletesThroughIt) {
  WriteNode();
  Write(R"(
    INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
    VALUES (1, 5, 1, 1, 1, 'FIRST'), (1, 5, 1, 1, 1, 'SECOND'), (2, 5, 1, 1, 2, 'OTHER SITE');
  )");
  EXPECT_EQ(Read("SELECT [Type], [Description], [DaType], [CBE_Ascii], [Error Count] FROM [Device_Query] "
                 "WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Loop ID] = 1 ORDER BY [Type]"),
            (Rows{{"1", "Photo", "60", "(Z1)", "2"}, {"2", "Bell", "1", "OR(Z1)", "0"}}));

  WriteWithClient("DELETE FROM [Device_Query] WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Loop ID] = 1 AND [Type] = 2;");
  EXPECT_EQ(Read("SELECT [Loop ID], [Type] FROM [QX7391 Device Data] ORDER BY 1, 2"), (Rows{{"0", "3"}, {"1", "1"}}));
}

TEST_F(TemplateQueries, AnnunciatorPointsAreAddedChangedAndDeletedThroughAnnunciatorQuery) {
  WriteNode();
  const std::string point = "WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Annunciator ID] = 2 AND [Point ID] = 7";
  WriteWithClient("INSERT INTO [Annunciator_Query] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
        "VALUES (1, 5, 2, 7, 32);");
  // A point that the page installs shows its states on both LEDs.
  EXPECT_EQ(Read("SELECT [Type ID], [Red LED], [Yellow LED], [ReadRequestNumber] FROM [QX7391 Annunciator Points] " + point),
            (Rows{{"32", "-1", "-1", "0"}}));
  EXPECT_EQ(Read("SELECT [Description] FROM [Annunciator_Query] " + point), (Rows{{"Ann Zone"}}));

  WriteWithClient("UPDATE [Annunciator_Query] SET [Type ID] = 36 " + point + ";");
  EXPECT_EQ(Read("SELECT [Type ID], [Description] FROM [Annunciator_Query] " + point), (Rows{{"36", "Ann Control"}}));

  WriteWithClient("DELETE FROM [Annunciator_Query] " + point + ";");
  EXPECT_EQ(Read("SELECT [Point ID] FROM [QX7391 Annunciator Points] WHERE [Node ID] = 5"), (Rows{{"1"}}));
}

// What the annunciator page and the point windows do through the layer's recordsets.
TEST_F(TemplateQueries, PointsAreWrittenThroughTheRecordsetsOfTheQueries) {
  WriteNode();
  {
    auto db = OpenWithRuntimeQueries(Path());
    auto points = db.OpenRecordset(
        "select * from Annunciator_Query where [NetworkID] = 1 and [Node ID] = 5 And [Annunciator ID] = 2");
    points.AddNew();
    points.SetField("NetworkID", 1);
    points.SetField("Node ID", 5);
    points.SetField("Annunciator ID", 2);
    points.SetField("Point ID", 9);
    points.SetField("Type ID", 34);
    points.Update();
    ASSERT_TRUE(points.FindFirst("[Point ID] = 1"));
    points.Edit();
    points.SetField("Type ID", 38);
    points.Update();

    auto devices = db.OpenRecordset(
        "select * from Device_Query where [NetworkID] = 1 and [Node ID] = 5 and [Loop ID] = 1 and [Type] = 2");
    ASSERT_EQ(devices.RecordCount(), 1);
    devices.MoveFirst();
    devices.Delete();
  }
  EXPECT_EQ(Read("SELECT [Point ID], [Type ID], [Red LED], [Yellow LED] FROM [QX7391 Annunciator Points] "
                 "WHERE [Node ID] = 5 ORDER BY 1"),
            (Rows{{"1", "38", "-1", "-1"}, {"9", "34", "-1", "-1"}}));
  EXPECT_EQ(Read("SELECT [Loop ID], [Type] FROM [QX7391 Device Data] ORDER BY 1, 2"), (Rows{{"0", "3"}, {"1", "1"}}));
}

TEST_F(TemplateQueries, AnnunFindDevicesNamesThePointsMappedToAnAnnunciatorPoint) {
  WriteNode();
  EXPECT_EQ(Read("SELECT [Dev] FROM [AnnunFindDevices] WHERE [NetworkID] = 1 AND [Node ID] = 5 "
                 "AND [Annunciator Panel Map] = 2 AND [Annunciator Point Map] = 1"),
            (Rows{{"L01D01"}}));
  // The editor's first selection, of panel 0 and point 0, lists nothing.
  EXPECT_EQ(Read("SELECT count(*) FROM [AnnunFindDevices] WHERE [Annunciator Panel Map] = 0"), (Rows{{"0"}}));
}

TEST_F(TemplateQueries, AnnunAssignOffersTheFreeInstalledPointsThatCanShowAType) {
  WriteNode();  // annunciator 2 installed; its point 1 (a detector point) is taken by L1D1
  Write(R"(
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
    VALUES (1, 5, 2, 2, 33), (1, 5, 2, 3, 32), (1, 5, 3, 1, 33);
  )");
  const std::string select = "SELECT [Annun Point ID] FROM [AnnunAssign] WHERE [NetworkID] = 1 AND [Node ID] = 5 ";
  EXPECT_EQ(Read(select + "AND [Annunciator ID] = 2 AND [Type] = 5"), (Rows{{"2"}}));   // a photo detector
  EXPECT_EQ(Read(select + "AND [Annunciator ID] = 2 AND [Type] = 22"), (Rows{{"3"}}));  // a forward zone
  EXPECT_EQ(Read(select + "AND [Annunciator ID] = 3 AND [Type] = 5"), Rows{});         // not installed
  // The DIALCOM communicator of annunciator 2 takes its points 1 to 8.
  Write("UPDATE [QX7391 System Data] SET [DIALCOM Address] = 2;");
  EXPECT_EQ(Read(select + "AND [Annunciator ID] = 2 AND [Type] = 5"), Rows{});
  EXPECT_EQ(Read(select + "AND [Annunciator ID] = 2 AND [Type] = 22"), Rows{});
}

TEST_F(TemplateQueries, DaErrorsQueryNamesEachPointInTheTreesTextForm) {
  Write(R"(
    INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
    VALUES (1, 5, 0, 5, 3, 'Z'), (1, 5, 1, 7, 1, 'D'), (1, 5, 10, 99, 2, 'M');
  )");
  EXPECT_EQ(Read("SELECT [Devtxt], [Error Message] FROM [DaErrors_Query] ORDER BY [Error Message]"),
            (Rows{{"L01D07", "D"}, {"L10M99", "M"}, {"Z005", "Z"}}));
}

// Fire alarm points are the types of groups 1 and 4, but for types 41 and 56; the rule covers
// every node of the database.
TEST_F(TemplateQueries, TrackingIsListedAndClearedOnFireAlarmPointsOnly) {
  Write(R"(
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Tracking])
    VALUES (1, 5, 1, 1, 2, 3, -1), (1, 5, 1, 2, 2, 41, -1), (1, 5, 1, 3, 2, 56, -1),
           (1, 5, 1, 4, 2, 72, -1), (2, 9, 3, 1, 2, 11, -1), (2, 9, 3, 2, 2, 1, 0);
  )");
  const std::string tracked = "SELECT [Type ID] FROM [QX7391 Device Data] WHERE [Tracking] <> 0 ORDER BY 1";
  EXPECT_EQ(Read("SELECT [Type ID] FROM [qryCheckForAlarmPointTracking] ORDER BY 1"), (Rows{{"3"}, {"11"}}));
  RunSaved(Path(), "qryUpdateTrackingForFireAlarmPoints", {});
  EXPECT_EQ(Read("SELECT count(*) FROM [qryCheckForAlarmPointTracking]"), (Rows{{"0"}}));
  EXPECT_EQ(Read(tracked), (Rows{{"41"}, {"56"}, {"72"}}));
}

TEST_F(TemplateQueries, DiagnosticNodesAreTheNodesOfTheSiteWithAnyDiagnosticsRow) {
  Write(R"(
    INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID]) VALUES (0, 3);
    INSERT INTO [QX7391DiagOverflow] ([NetworkID], [NodeID], [Assembly]) VALUES (0, 7, 12), (0, 3, 12);
    INSERT INTO [QX7391DiagCbeErrs] ([NetworkID], [NodeID], [TypeOfDevice], [LoopID]) VALUES (1, 9, 1, 1);
  )");
  auto db = OpenWithRuntimeQueries(Path(), {.readOnly = true});
  auto query = db.QueryDefByName("qryGetDiagnosticNodes");
  query.SetParameter("NetNum", 0);
  auto nodes = query.OpenRecordset(dao::RecordsetType::Snapshot);
  std::vector<int32_t> found;
  for (; !nodes.Eof(); nodes.MoveNext()) found.push_back(nodes.Field("nodeID").AsInt32());
  EXPECT_EQ(found, (std::vector<int32_t>{3, 7}));
}

}  // namespace
}  // namespace prolarch::schema::test
