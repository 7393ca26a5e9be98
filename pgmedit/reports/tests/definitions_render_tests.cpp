// Every report definition of the two report windows, rendered by the engine to PDF over a full
// node and over a compared pair of nodes, with the rows pdftotext finds on the pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/scripted_ui.h>

#include "engine/library_loader.h"
#include "fixture.h"
#include "pdf_text.h"
#include "reports/active_devices_table.h"
#include "reports/output.h"
#include "reports/report.h"
#include "session/program_paths.h"
#include "session/session.h"

namespace {

namespace reports = pgmedit::reports;
namespace fs = std::filesystem;
using pgmedit::reports::testing::PdfPages;
using pgmedit::reports::testing::ScratchFolder;

// The text with every run of blanks made one blank, so a row reads "12 A LOBBY", and the
// ligatures that pdftotext gives back ("ﬀ") as their letters.
std::string Squeezed(std::string text) {
  for (const auto& [ligature, letters] : {std::pair{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}})
    for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
      text.replace(at, std::string_view(ligature).size(), letters);
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && (out.back() == ' ' || out.back() == '\n')) continue;
    if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  return out;
}

// Node 1 of site 1 (A) and node 2 of site 3 (B) as the comparison leaves them in its work file:
// marks on the points that differ or have no partner, and the table of differing settings.
void MakeComparedPair(const fs::path& file) {
  fs::copy_file(reports::fixture::TemplateFile(), file, fs::copy_options::overwrite_existing);
  prolarch::dao::Database db = prolarch::dao::Database::Open(file.string());
  db.ExecuteScript(R"sql(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name], [Zone Boundary]) VALUES (1, 1, 'NORTH', 200);
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name], [Zone Boundary]) VALUES (3, 2, 'SOUTH', 90);
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID], [Style4/6]) VALUES (1, 1, 1, 0), (3, 2, 1, 0),
      (1, 1, 2, -1), (3, 2, 2, 0);
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Device Label],
        [CBE], [CompareDiff])
      VALUES (1, 1, 0, 1, 3, 22, 'ZONE ONE', '()', 0), (3, 2, 0, 1, 3, 22, 'ZONE ONE', '()', 0),
             (1, 1, 0, 2, 3, 22, 'ZONE TWO', '()', 1),
             (1, 1, 1, 1, 1, 5, 'LOBBY', '(Z1)', 1), (3, 2, 1, 1, 1, 5, 'FOYER', '(Z1)', 1),
             (1, 1, 1, 2, 1, 8, 'HALL', '(Z2)', 0), (3, 2, 1, 2, 1, 8, 'HALL', '(Z2)', 0),
             (1, 1, 3, 7, 1, 5, 'ROOF', '(Z1)', 0), (3, 2, 3, 7, 1, 5, 'ROOF', '(Z1)', 0),
             (3, 2, 2, 1, 2, 14, 'BELL WEST', '(Z1)', 1);
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label])
      VALUES (1, 1, 1, 'FRONT'), (3, 2, 1, 'FRONT'), (1, 1, 2, 'BACK'), (3, 2, 2, 'REAR');
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
      VALUES (1, 1, 1, 1, 32), (3, 2, 1, 1, 32), (1, 1, 1, 2, 32), (3, 2, 1, 2, 33), (1, 1, 2, 1, 36);
    CREATE TABLE [Temp_Nodes] ([Difference] VARCHAR(30), [A] VARCHAR(12), [B] VARCHAR(12));
    INSERT INTO [Temp_Nodes] VALUES ('Zone Boundary', '200', '90'), ('Job Name', 'NORTH', 'SOUTH');
  )sql");
}

class DefinitionRenders : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ScratchFolder>("report-definitions");
    reports::fixture::MakeNodeDatabase(NodeFile(), 2);
    MakeComparedPair(PairFile());
  }
  static void TearDownTestSuite() { folder_.reset(); }
  static fs::path NodeFile() { return *folder_ / "node.mdb"; }
  static fs::path PairFile() { return *folder_ / "compare.TMP"; }

  void SetUp() override {
    prolarch::ui::TestApplication();
    ::setenv("PROLARCH_REGISTRY", (*folder_ / "registry.ini").c_str(), 1);
  }

  // The pages of one run of the template, written into a PDF folder of its own.
  // A comparison report gets the two header formulas too.
  std::vector<std::string> Render(const std::string& templateName, const fs::path& data,
                                  const std::string& selection, const std::string& groupSelection) {
    ScratchFolder pdfs("report-definition-pdf");
    ::setenv(reports::kPdfFolderVariable, pdfs.Path().c_str(), 1);
    reports::Report report(pgmedit::DataFolder());
    report.SetDataFile(0, data.string());
    report.SetDataFile(1, data.string());
    if (data == PairFile()) {
      report.SetFormula(0, "DbNameA = \"Compare File A: /data/north.mdb Site: 1  Node: 1\"");
      report.SetFormula(1, "DbNameB = \"Compare File B: /data/south.mdb Site: 3  Node: 2\"");
    }
    report.SetReportFile(pgmedit::ProgramFolder() + "\\" + templateName);
    report.SetSelectionFormula(selection);
    report.SetGroupSelectionFormula(groupSelection);
    const reports::ReportStatus status = report.Run(script_);
    ::unsetenv(reports::kPdfFolderVariable);
    EXPECT_TRUE(status.Ok()) << templateName << ": " << status.description;
    std::vector<std::string> pages;
    for (const auto& entry : fs::directory_iterator(pdfs.Path())) pages = PdfPages(entry.path());
    return pages;
  }

  static inline std::unique_ptr<ScratchFolder> folder_;
  prolarch::ui::ScriptedUi script_;
  prolarch::ui::ScopedServices services_{script_};
};

struct Case {
  const char* templateName;
  std::string selection;
  std::string groupSelection;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

void ExpectTexts(const Case& c, const std::vector<std::string>& pages) {
  ASSERT_FALSE(pages.empty()) << c.templateName;
  std::string all;
  for (const std::string& page : pages) all += Squeezed(page);
  for (const std::string& text : c.present)
    EXPECT_NE(all.find(text), std::string::npos) << c.templateName << ": " << text << "\n" << all;
  for (const std::string& text : c.absent)
    EXPECT_EQ(all.find(text), std::string::npos) << c.templateName << ": " << text << "\n" << all;
}

}  // namespace

// Node 5 of site 1: 2 detectors and 2 modules on each of its 10 loops, zones 1 to 3, annunciators
// 1 to 32 with 2 points each; node 6 of site 1 and node 5 of site 2 beside it.
TEST_F(DefinitionRenders, TheNodeReportsListTheNodesRows) {
  const std::string node = "{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1";
  const std::string system = "{QX7391 System Data.Node ID} =  5And {QX7391 System Data.NetworkID} =  1";
  const std::string detectors = "{Device_Query.Node ID} =  5And {Device_Query.Type} = 1 And {Device_Query.NetworkID} =  1";
  const std::string modules = "{Device_Query.Node ID} =  5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1";
  const std::vector<Case> cases = {
      {"node.rpt", system, "",
       {"System Data", "Job Name: Job 1-5", "Node: 5", "Zone Boundary: 200", "Detector Verification Count: 0", "Intl.",
        "No No No No No Yes No No Yes No No No"},
       {"Job 1-6"}},
      {"node_old.rpt", system, "",
       {"System Data (2.82)", "Job Name: Job 1-5", "Detector Verification Count: 0", "No No No No No Yes No No Yes No\n"},
       {"Intl."}},
      {"node_old_277.rpt", system, "", {"System Data (2.77)", "Job Name: Job 1-5", "No No No No No Yes No No Yes\n"},
       {"Sync", "Intl.", "Detector Verification"}},
      {"zone.rpt", node, "", {"1 Zone 1 Unused (Z0 + Z2)", "3 Zone 3", "Zones: 3"}, {"Det L1 D1", "Mod L1 M1"}},
      {"Detector.rpt", detectors, "{Device_Query.Loop ID} in [ 1, 3, 10]",
       {"Loop 1", "1 Det L1 D1 Photo", "Loop 10", "2 Say \"hi\" Photo", "Detectors on this loop: 2", "Detectors: 6"},
       {"Det L2 D1", "Mod L1 M1", "Zone 1"}},
      {"module.rpt", modules, "", {"Loop 7", "2 Mod L7 M2 Monitor", "Modules: 20"}, {"Det L1 D1"}},
      {"Annun.rpt", "{Annunciator_Query.Node ID} = 5 And {Annunciator_Query.NetworkID} =  1",
       "{Annunciator_Query.Annunciator ID} in [ 1, 32]", {"Annunciator 1", "Annunciator 32", "Annunciator points: 4"},
       {"Annunciator 2\n"}},
  };
  for (const Case& c : cases) ExpectTexts(c, Render(c.templateName, NodeFile(), c.selection, c.groupSelection));
}

TEST_F(DefinitionRenders, TheActiveDeviceReportsListTheWorkTable) {
  pgmedit::Session session;
  session.MainDb.Take(prolarch::dao::Database::Open(NodeFile().string()), NodeFile().string());
  session.Current = {1, 5};
  pgmedit::LibraryLoader loader(script_, LIBRARY_FOLDER);
  reports::ActiveDevicesTable table(session, loader);
  const std::vector<std::pair<reports::ActiveDevices, Case>> cases = {
      {reports::ActiveDevices::Detectors,
       {"active_detector.rpt", "", "", {"Active Detectors", "N5L1D1 Photo Det L1 D1 Zone 1", "N5L10D2", "Detectors: 20"},
        {"Mod L1 M1"}}},
      {reports::ActiveDevices::Modules,
       {"active_module.rpt", "", "", {"Active Modules", "N5L3M1 Monitor Mod L3 M1 Zone 3", "Modules: 20"}, {"Det L1 D1"}}},
  };
  for (const auto& [kind, c] : cases) {
    ASSERT_TRUE(table.CreateTempActiveDevicesTable());
    ASSERT_TRUE(table.LoadTempActiveDeviceTable(kind));
    ExpectTexts(c, Render(c.templateName, NodeFile(), c.selection, c.groupSelection));
  }
}

// A's and B's rows of one address stand together, each naming its side, the differing ones marked.
TEST_F(DefinitionRenders, TheComparisonReportsListBothNodesRowsTogether) {
  const std::vector<std::string> headers = {"Compare File A: /data/north.mdb Site: 1 Node: 1",
                                            "Compare File B: /data/south.mdb Site: 3 Node: 2"};
  const auto with = [&](std::vector<std::string> texts) {
    texts.insert(texts.end(), headers.begin(), headers.end());
    return texts;
  };
  const std::vector<Case> cases = {
      {"Compnode.rpt", "", "", with({"Zone Boundary 200 90", "Job Name NORTH SOUTH", "Settings that differ: 2"}), {}},
      {"Comploop.rpt", "", "", with({"1 A No 0 0 No\n1 B No 0 0 No\n2 A Yes 0 0 Yes\n2 B No 0 0 Yes"}), {}},
      {"Compzone.rpt", "", "", with({"1 A ZONE ONE Fwd Zone () No\n1 B ZONE ONE Fwd Zone () No\n2 A ZONE TWO Fwd Zone () Yes"}),
       {"LOBBY"}},
      {"Compdet.rpt", "", "",
       with({"Loop 1", "1 A LOBBY Photo (Z1) 0 Yes\n1 B FOYER Photo (Z1) 0 Yes\n2 A HALL Heat (Z2) 0 No", "Loop 3", "7 B ROOF"}),
       {"BELL WEST", "ZONE ONE"}},
      {"CompDet.rpt", "", "{Compare Devices.Loop ID} in [ 3]", with({"Loop 3", "7 A ROOF", "7 B ROOF"}), {"LOBBY"}},
      {"CompMod.rpt", "", "", with({"Loop 2", "1 B BELL WEST Bell (Z1) () Yes"}), {"LOBBY", "ZONE ONE"}},
      {"CompApnl.rpt", "", "", with({"1 A FRONT No\n1 B FRONT No\n2 A BACK Yes\n2 B REAR Yes"}), {}},
      {"CompApt.rpt", "", "{Compare AnnunciatorPoints.Annun ID} in [ 1]",
       with({"Annunciator 1", "1 A Ann Zone 32 Yes Yes No\n1 B Ann Zone 32 Yes Yes No\n2 A Ann Zone 32 Yes Yes Yes\n"
             "2 B Ann Detector 33 Yes Yes Yes"}),
       {"Ann Control"}},
  };
  for (const Case& c : cases) ExpectTexts(c, Render(c.templateName, PairFile(), c.selection, c.groupSelection));
}
