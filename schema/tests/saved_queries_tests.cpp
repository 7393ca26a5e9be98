// Every saved query that the programs name is in runtime.dat and runs on the empty template
// through the database layer: row sources as views, parameter and action queries as rows of
// [Saved Queries].
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include <string>
#include <vector>

#include "template_files.h"

namespace prolarch::schema::test {
namespace {

struct RowSource {
  const char* name;
  std::vector<std::string> columns;  // the columns its callers read
};

const std::vector<RowSource> kRowSources = {
    {"NodeSort", {"NetworkID", "Node ID", "Job Name", "Backup Network", "Backup Node"}},
    {"FixNodes", {"NetworkID", "Node ID", "Backup Network", "Backup Node"}},
    {"FixLoops", {"NetworkID", "Node ID", "Loop ID"}},
    {"FixDevices", {"NetworkID", "Node ID", "Loop ID", "Device ID", "Type"}},
    {"FixAnnunciators", {"NetworkID", "Node ID", "Annunciator ID"}},
    {"FixAnnunciatorPoints", {"NetworkID", "Node ID", "Annunciator ID", "Point ID"}},
    {"qryCheckForAlarmPointTracking", {"NetworkID", "Node ID", "Type ID", "Tracking"}},
    {"Device_Query", {"NetworkID", "Node ID", "Loop ID", "Device ID", "Type", "Type ID", "Device Label", "CBE", "CCBE",
                      "Annunciator Panel Map", "Annunciator Point Map", "Verification or Silence",
                      "Day/Night Setting or Walktest", "Tracking", "Sensitivity", "Description", "DaType", "CBE_Ascii",
                      "Error Count"}},
    {"Annunciator_Query", {"NetworkID", "Node ID", "Annunciator ID", "Point ID", "Type ID", "Description"}},
    {"AnnunFindDevices", {"NetworkID", "Node ID", "Annunciator Panel Map", "Annunciator Point Map", "Dev"}},
    {"AnnunAssign", {"NetworkID", "Node ID", "Annunciator ID", "Type", "Annun Point ID"}},
    {"DaErrors_Query", {"NetworkID", "Node ID", "Devtxt", "Error Message"}},
    {"AnnunciatorErrors_Query", {"NetworkID", "Node ID", "Annun ID", "Annun Point ID", "Error Number", "Error Message"}},
    {"Compare Devices", {"Loop ID"}},
    {"Compare AnnunciatorPoints", {"Annun ID"}},
};

struct ParameterQuery {
  const char* name;
  std::vector<std::string> parameters;  // in the order in which callers set them by position
  bool givesRows;
};

const std::vector<std::string> kNodeCopy = {"SourceNode", "DestNode", "SourceNetwork", "DestNetwork"};
const std::vector<std::string> kSiteAndNode = {"NetNum", "NodeNum"};

const std::vector<ParameterQuery> kParameterQueries = {
    {"CopyNodes", kNodeCopy, false},
    {"CopyLoops", kNodeCopy, false},
    {"CopyDevices", kNodeCopy, false},
    {"CopyAnnunciators", kNodeCopy, false},
    {"CopyAnnunciatorPoints", kNodeCopy, false},
    {"qryUpdateTrackingForFireAlarmPoints", {}, false},
    {"qryGetDiagnosticNodes", {"NetNum"}, true},
    {"qryGetDiagnosticNodeData", kSiteAndNode, true},
    {"qryGetDiagnosticCbeErrors", kSiteAndNode, true},
    {"qryGetDaignosticRebootTimes", kSiteAndNode, true},
    {"qryGetDiagnosticSoftwareClearTimes", kSiteAndNode, true},
    {"qryGetDiagnosticTypeIdErrors", kSiteAndNode, true},
    {"qryGetDiagnosticValidPatterns", kSiteAndNode, true},
    {"qryGetDiagnosticCommFailMessages", kSiteAndNode, true},
    {"qryGetDiagnosticCommErrors", kSiteAndNode, true},
    {"qryGetDiagnosticAssemblyErrors", kSiteAndNode, true},
    {"qryGetDiagnosticOverflowData", kSiteAndNode, true},
    {"qrySys2Loop", {"id", "networkNum"}, true},
    {"CopyLoopDevices", {"NID", "OLID", "LID", "TID", "SID"}, false},
    {"GetDisplayableReportModules", {"networkNum", "nodeID"}, true},
    // The program check's chain, each with its parameters in the order the check sets them.
    {"AssociationsRemoveDevice", {"NodeID", "LoopID", "DeviceID", "TypeID", "NetworkID"}, false},
    {"AssociationsPreQuery", {"NodeID", "NetworkID"}, false},
    {"AssociationsPreQuerySameFzone", {"NodeID", "NetworkID"}, false},
    {"AssociationsPreQuerySameRZone", {"NodeID", "NetworkID"}, false},
    {"AssociationsPreQuerySameOM", {"NodeID", "NetworkID"}, false},
    {"Add Associations to DaErrors", {}, false},
    {"Add Zones to DaErrors", {"NodeID", "HighZone", "LowZone", "NetworkID"}, false},
    {"Add Annuns to DaErrors", {"NodeID", "NetworkID"}, false},
    {"Add Devices to DaErrors", {"NodeID", "NetworkID"}, false},
    {"Add Devices To Device Errors", {}, false},
    {"Add up Errors", {}, false},
    {"AnnunErrorsQueryAnnun", {"NodeID", "NetworkID"}, false},
};

TEST(SavedQueries, RowSourcesOpenEmptyWithTheColumnsTheirCallersRead) {
  auto db = OpenWithRuntimeQueries(TemplatePath("runtime.dat"), {.readOnly = true});
  for (const auto& source : kRowSources) {
    SCOPED_TRACE(source.name);
    ASSERT_TRUE(db.QueryDefExists(source.name));
    EXPECT_EQ(db.QueryDefByName(source.name).ParameterCount(), 0);
    auto rows = db.OpenRecordset(source.name, dao::RecordsetType::Snapshot);
    EXPECT_EQ(rows.RecordCount(), 0);
    for (const auto& column : source.columns) EXPECT_TRUE(rows.FieldExists(column)) << column;
  }
}

// The point windows delete points through Device_Query; the annunciator page adds, changes and
// deletes points through Annunciator_Query.
TEST(SavedQueries, RowSourcesThatProgramsWriteThroughAreUpdatable) {
  auto db = OpenWithRuntimeQueries(TemplatePath("runtime.dat"), {.readOnly = true});
  for (const char* name : {"Device_Query", "Annunciator_Query"})
    EXPECT_TRUE(db.OpenRecordset(std::string("select * from ") + name).Updatable()) << name;
}

TEST(SavedQueries, ParameterQueriesDeclareTheirParametersInOrder) {
  auto db = OpenWithRuntimeQueries(TemplatePath("runtime.dat"), {.readOnly = true});
  for (const auto& query : kParameterQueries) {
    SCOPED_TRACE(query.name);
    ASSERT_TRUE(db.QueryDefExists(query.name));
    EXPECT_EQ(db.QueryDefByName(query.name).ParameterNames(), query.parameters);
  }
}

// Each query runs with every parameter set by position (0: no node, zone or point), on a copy,
// since some change rows.
TEST(SavedQueries, ParameterQueriesRunOnTheEmptyTemplate) {
  ScratchCopy copy("runtime.dat");
  auto db = OpenWithRuntimeQueries(copy.Path());
  for (const auto& query : kParameterQueries) {
    SCOPED_TRACE(query.name);
    auto definition = db.QueryDefByName(query.name);
    for (int32_t p = 0; p < definition.ParameterCount(); ++p) definition.SetParameter(p, 0);
    if (query.givesRows)
      EXPECT_EQ(definition.OpenRecordset(dao::RecordsetType::Snapshot).RecordCount(), 0);
    else
      EXPECT_EQ(definition.Execute(), 0);
  }
}

}  // namespace
}  // namespace prolarch::schema::test
