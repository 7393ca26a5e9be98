// Every saved query that the programs name is in runtime.dat and runs on the empty template:
// row sources as views, parameter and action queries as rows of [Saved Queries].
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>

#include <string>
#include <vector>

#include "sqlite_client.h"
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
  const char* parameters;  // names, separated by semicolons, in the order in which callers set them
};

const std::vector<ParameterQuery> kParameterQueries = {
    {"CopyNodes", "SourceNode;DestNode;SourceNetwork;DestNetwork"},
    {"CopyLoops", "SourceNode;DestNode;SourceNetwork;DestNetwork"},
    {"CopyDevices", "SourceNode;DestNode;SourceNetwork;DestNetwork"},
    {"CopyAnnunciators", "SourceNode;DestNode;SourceNetwork;DestNetwork"},
    {"CopyAnnunciatorPoints", "SourceNode;DestNode;SourceNetwork;DestNetwork"},
    {"qryUpdateTrackingForFireAlarmPoints", ""},
    {"qryGetDiagnosticNodes", "NetNum"},
    {"qryGetDiagnosticNodeData", "NetNum;NodeNum"},
    {"qryGetDiagnosticCbeErrors", "NetNum;NodeNum"},
    {"qryGetDaignosticRebootTimes", "NetNum;NodeNum"},
    {"qryGetDiagnosticSoftwareClearTimes", "NetNum;NodeNum"},
    {"qryGetDiagnosticTypeIdErrors", "NetNum;NodeNum"},
    {"qryGetDiagnosticValidPatterns", "NetNum;NodeNum"},
    {"qryGetDiagnosticCommFailMessages", "NetNum;NodeNum"},
    {"qryGetDiagnosticCommErrors", "NetNum;NodeNum"},
    {"qryGetDiagnosticAssemblyErrors", "NetNum;NodeNum"},
    {"qryGetDiagnosticOverflowData", "NetNum;NodeNum"},
    {"qrySys2Loop", "id;networkNum"},
    {"CopyLoopDevices", "NID;OLID;LID;TID;SID"},
    {"GetDisplayableReportModules", "networkNum;nodeID"},
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

TEST(SavedQueries, RowSourcesAreViewsWithTheColumnsTheirCallersRead) {
  auto db = dao::Database::Open(TemplatePath("runtime.dat"), {.readOnly = true});
  for (const auto& source : kRowSources) {
    SCOPED_TRACE(source.name);
    ASSERT_TRUE(db.TableExists(source.name));
    for (const auto& column : source.columns) EXPECT_TRUE(db.FieldExists(source.name, column)) << column;
  }
}

TEST(SavedQueries, RowSourcesRunOnTheEmptyTemplate) {
  for (const auto& source : kRowSources) {
    const auto rows = Query(TemplatePath("runtime.dat"), std::string("SELECT count(*) FROM [") + source.name + "]");
    EXPECT_EQ(rows, Rows{{"0"}}) << source.name;
  }
}

TEST(SavedQueries, ParameterQueriesAreStoredWithTheirParametersInOrder) {
  for (const auto& query : kParameterQueries) {
    const auto rows = Query(TemplatePath("runtime.dat"),
                            "SELECT coalesce([Parameters], '') FROM [Saved Queries] WHERE [Name] = " + Quote(query.name));
    EXPECT_EQ(rows, Rows{{query.parameters}}) << query.name;
  }
}

// Each statement runs with every parameter bound, on a copy, since some of them change rows.
TEST(SavedQueries, ParameterQueriesRunOnTheEmptyTemplate) {
  ScratchCopy copy("runtime.dat");
  for (const auto& query : kParameterQueries) {
    SCOPED_TRACE(query.name);
    const auto sql = Query(copy.Path(), "SELECT [SQL] FROM [Saved Queries] WHERE [Name] = " + Quote(query.name));
    ASSERT_EQ(sql.size(), 1u);
    std::string script;
    std::string parameters = query.parameters;
    for (size_t start = 0; start < parameters.size();) {
      size_t end = parameters.find(';', start);
      if (end == std::string::npos) end = parameters.size();
      script += ".param set :" + parameters.substr(start, end - start) + " 1\n";
      start = end + 1;
    }
    const auto run = RunClient(copy.Path(), script + sql[0][0] + ";\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
  }
}

}  // namespace
}  // namespace prolarch::schema::test
