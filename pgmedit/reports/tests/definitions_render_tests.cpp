// Every report definition of the two report windows, rendered by the engine to PDF over a full
// node and over a compared pair of nodes, with the rows pdftotext finds on the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/scripted_ui.h>

#include "compare/node_comparison.h"
#include "engine/library_loader.h"
#include "fixture.h"
#include "node_fixture.h"
#include "pdf_text.h"
#include "reports/active_devices_table.h"
#include "reports/definition.h"
#include "reports/output.h"
#include "reports/print_rules.h"
#include "reports/report.h"
#include "reports/system_data_definition.h"
#include "reports/windows/engine_report.h"
#include "sysdata/sys_data_controls.h"
#include "session/program_paths.h"
#include "session/session.h"

namespace {

namespace reports = pgmedit::reports;
namespace fs = std::filesystem;
using pgmedit::reports::testing::PdfPages;
using pgmedit::reports::testing::ScratchFolder;

// The text with every run of blanks made one blank, so a row reads "12 A LOBBY". Ligatures are
// left as pdftotext finds them: a report's text holds none ("Differs", not "Di\uFB00ers").
std::string Squeezed(const std::string& text) {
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
             (3, 2, 2, 1, 2, 14, 'BELL WEST', '(Z1)', 1),
             (1, 1, 2, 5, 2, 3, 'RISER', '(Z1)', 0), (3, 2, 2, 5, 2, 3, 'RISER', '(Z1)', 0);
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Device Label],
        [CBE], [CCBE], [Sensitivity], [Annunciator Panel Map], [Annunciator Point Map], [CompareDiff])
      VALUES (1, 1, 0, 3, 3, 22, 'ZONE THREE', '()', '(Z1)', 0, 2, 5, 1), (3, 2, 0, 3, 3, 22, 'ZONE THREE', '()', '(Z2)', 0, 2, 5, 1),
             (1, 1, 3, 8, 1, 5, 'STAIR', '(Z1)', '()', 0, 0, 0, 1), (3, 2, 3, 8, 1, 5, 'STAIR', '(Z1)', '()', 1, 0, 0, 1);
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label])
      VALUES (1, 1, 1, 'FRONT'), (3, 2, 1, 'FRONT'), (1, 1, 2, 'BACK'), (3, 2, 2, 'REAR');
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
      VALUES (1, 1, 1, 1, 32), (3, 2, 1, 1, 32), (1, 1, 1, 2, 32), (3, 2, 1, 2, 33), (1, 1, 2, 1, 36);
    CREATE TABLE [Temp_Nodes] ([Difference] VARCHAR(30), [A] VARCHAR(12), [B] VARCHAR(12));
    INSERT INTO [Temp_Nodes] VALUES ('Zone Boundary', '200', '90'), ('Job Name', 'NORTH', 'SOUTH');
  )sql");
}

// Beside the fixture's nodes: node 7 of site 1, without points, its settings set apart from the
// template's defaults and saved on 15 July 2023 at 00:02:22, with loops 3 (Style 4) and 4 (Style 6)
// and annunciator 2; and on node 5 a module equation too
// wide for its column and a detector label that starts with a tab.
void AddEmptyNodeAndLongTexts(const fs::path& file) {
  prolarch::dao::Database db = prolarch::dao::Database::Open(file.string());
  db.ExecuteScript(R"sql(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name], [Cut Out Time], [Device Blink], [Battery Type],
        [Battery Standby], [PWRX Installed], [Lib Det], [Low Detector Zone], [DIALCOM Address],
        [SignalSilenceInhibitMode], [QX7391 Database], [NFPA 72B], [Date Stamp], [Time Stamp])
      VALUES (1, 7, 'EMPTY NODE', 5, 0, 2, 3, 7, 42, 11, 9, 1, 0, -1, '2023-07-15 00:00:00', '1899-12-30 00:02:22');
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID], [Style4/6]) VALUES (1, 7, 3, -1), (1, 7, 4, 0);
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES (1, 7, 2, 'LOBBY');
    UPDATE [QX7391 Device Data] SET [CBE] = 'AND(NOT(L1M50)L7D53L7D54 OR(Z218)Z134)'
      WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Loop ID] = 7 AND [Type] = 2 AND [Device ID] = 2;
    UPDATE [QX7391 Device Data] SET [Device Label] = char(9) || 'LOBBY'
      WHERE [NetworkID] = 1 AND [Node ID] = 5 AND [Loop ID] = 7 AND [Type] = 1 AND [Device ID] = 1;
  )sql");
}

class DefinitionRenders : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ScratchFolder>("report-definitions");
    reports::fixture::MakeNodeDatabase(NodeFile(), 2);
    AddEmptyNodeAndLongTexts(NodeFile());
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
    reports::Report report(pgmedit::DataFolder(), reports::fixture::TemplateQueries());
    report.SetDataFile(0, data.string());
    report.SetDataFile(1, data.string());
    if (data != NodeFile()) {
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
      {"node.rpt", system, "", {"System Data", "Job Name: Job 1-5", "Node: 5", "Fwd Zone Boundary (1-239): 200"}, {"Job 1-6"}},
      {"node_old.rpt", system, "", {"System Data (before 3.0)", "Job Name: Job 1-5"}, {"2.82"}},
      {"node_old_277.rpt", system, "", {"System Data (2.77)", "Job Name: Job 1-5"}, {}},
      {"zone.rpt", node, "", {"Zone Label Type CBE CCBE", "1 Zone 1 Unused (Z0 + Z2) ()", "3 Zone 3", "Zones: 3"},
       {"Det L1 D1", "Mod L1 M1"}},
      {"Detector.rpt", detectors, "{Device_Query.Loop ID} in [ 1, 3, 10]",
       {"Loop 1", "1 Det L1 D1 Photo", "Loop 10", "2 Say \"hi\" Photo", "Detectors on this loop: 2", "Detectors: 6"},
       {"Det L2 D1", "Mod L1 M1", "Zone 1"}},
      {"module.rpt", modules, "", {"Loop 7", "2 Mod L7 M2 Monitor", "Modules: 20"}, {"Det L1 D1"}},
      {"Annun.rpt", "{Annunciator_Query.Node ID} = 5 And {Annunciator_Query.NetworkID} =  1",
       "{Annunciator_Query.Annunciator ID} in [ 1, 32]",
       {"Annunciator 1\nLabel: A1\n", "Annunciator 32\nLabel: A32\n", "Annunciator points: 4"}, {"Annunciator 2\n"}},
  };
  for (const Case& c : cases) ExpectTexts(c, Render(c.templateName, NodeFile(), c.selection, c.groupSelection));
}

// An equation too wide for its column breaks between two addresses, never inside one; a label
// that starts with a tab prints whole.
TEST_F(DefinitionRenders, ALongEquationAndALabelAfterATabKeepTheirAddressesAndWordsWhole) {
  const std::vector<Case> cases = {
      {"module.rpt", "{Device_Query.Node ID} =  5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1",
       "{Device_Query.Loop ID} in [ 7]", {"2 Mod L7 M2 Monitor AND(NOT(L1M50)", "L7D53", "L7D54", "OR(Z218)Z134)"},
       {"L7D5\n", "L1M5\n", "\n3"}},
      {"Detector.rpt", "{Device_Query.Node ID} =  5And {Device_Query.Type} = 1 And {Device_Query.NetworkID} =  1",
       "{Device_Query.Loop ID} in [ 7]", {"1 LOBBY Photo"}, {"OBBY\n"}},
  };
  for (const Case& c : cases) ExpectTexts(c, Render(c.templateName, NodeFile(), c.selection, c.groupSelection));
}

// The report of each version's window: every setting of the definition made from the window's
// table, its caption and its value, which is every setting the window shows for that version, and
// none that the window hides in every version ("HR Battery Charge").
TEST_F(DefinitionRenders, TheSystemDataReportHoldsEverySettingTheWindowShowsForTheVersion) {
  namespace sd = pgmedit::sysdata;
  const std::string node7 = "{QX7391 System Data.Node ID} =  7And {QX7391 System Data.NetworkID} =  1";
  for (const reports::SystemDataTemplate& report : reports::SystemDataTemplates()) {
    EXPECT_EQ(reports::PrintRules::SystemTemplate(report.version), report.file);
    const reports::LoadedDefinition loaded = reports::ParseDefinition(reports::SystemDataDefinition(report));
    ASSERT_TRUE(loaded.definition) << report.file << ": " << loaded.error.reason;
    const std::vector<std::string> fields = loaded.definition->Fields();
    const auto printed = [&](std::string_view column) {
      return std::any_of(fields.begin(), fields.end(), [&](const std::string& f) { return f == column; });
    };
    std::vector<sd::ModeControl> hidden;
    if (const auto mode = sd::DisplayMode(report.version)) hidden = sd::HiddenControls(*mode);
    for (const sd::BoundControl& control : sd::BoundControls()) {
      const bool shown = std::none_of(hidden.begin(), hidden.end(),
                                      [&](sd::ModeControl c) { return sd::BoundControlOf(c) == control.name; }) &&
                         std::none_of(sd::kDesignHidden.begin(), sd::kDesignHidden.end(), [&](const sd::DesignHidden& d) {
                           return d.control == control.name && d.instead == sd::ShownInstead::Nothing;
                         });
      EXPECT_EQ(printed(control.column), shown) << report.file << ": " << control.name;
    }
    for (const char* column : {"QX7391 Database", "Battery Type", "Battery Standby", "Date Stamp", "Time Stamp"})
      EXPECT_TRUE(printed(column)) << report.file << ": " << column;
    EXPECT_EQ(printed("SignalSilenceInhibitMode"), report.version == 0) << report.file;

    Case c{report.file, node7, "", {report.title, "Site: 1", "Node: 7", "Job Name: EMPTY NODE",
                                    "Last saved: 2023-07-15 00:02:22", "Panel Type: QZ1190", "NFPA 72B Yes",
                                    "Dev. No Blink Yes", "Battery Type Nicad", "Battery Standby: 60 hours",
                                    "Max address in local mode: Det. 42", "Day/Night Zone: Lo: 11", "DIALCOM Addr: 9",
                                    "PWRX Installed (0-16): 7", "Signal Cut Out Time (1-2040s): 40",
                                    "Loop 1 Not installed", "Loop 3 Installed Style 4", "Loop 4 Installed Style 6",
                                    "A 01 Not installed", "A 02 Installed LOBBY"},
             {"Job 1-5", "HR Battery Charge"}};
    if (report.version == 0) c.present.push_back("Sig Silence Inhibit Mode: Canada");
    for (const reports::Section& section : loaded.definition->sections) {
      c.present.push_back(section.heading);
      for (const reports::Setting& setting : section.settings) c.present.push_back(setting.caption);
    }
    ExpectTexts(c, Render(c.templateName, NodeFile(), c.selection, c.groupSelection));
  }
}

// Tools > Report Designer on a node without points: each list report heads its pages with the
// site and the node all the same.
TEST_F(DefinitionRenders, AnEmptyNodesListReportsNameItsSiteAndNode) {
  pgmedit::OpenDatabases databases;
  databases.MainDb.Take(node_fixture::OpenAsEditor(NodeFile().string()), NodeFile().string(), node_fixture::TheTemplate());
  pgmedit::NodeEdit edit;
  edit.Current = {1, 7};
  pgmedit::LibraryLoader loader(script_, LIBRARY_FOLDER);
  reports::EngineReports engine(pgmedit::DataFolder(), reports::fixture::TemplateQueries(), script_);
  reports::PrintRules rules(databases, edit, script_, loader, engine);
  for (reports::NodeReportBox box : {reports::NodeReportBox::Zones, reports::NodeReportBox::DetectorsAll,
                                     reports::NodeReportBox::ModulesAll, reports::NodeReportBox::AnnunciatorsAll,
                                     reports::NodeReportBox::ActiveDetectors, reports::NodeReportBox::ActiveModules})
    rules.Boxes().SetReport(static_cast<int16_t>(box), true);
  ScratchFolder pdfs("report-empty-node-pdf");
  ::setenv(reports::kPdfFolderVariable, pdfs.Path().c_str(), 1);
  rules.CreateReportClick();
  ::unsetenv(reports::kPdfFolderVariable);
  EXPECT_TRUE(script_.CallsOf(prolarch::ui::Call::Kind::Message).empty());
  for (const char* name : {"zone", "detector", "module", "annun", "active_detector", "active_module"}) {
    const std::vector<std::string> pages = PdfPages(pdfs / (std::string(name) + ".pdf"));
    ASSERT_EQ(pages.size(), 1u) << name;
    const std::string text = Squeezed(pages[0]);
    EXPECT_NE(text.find("Site: 1\nNode: 7\n"), std::string::npos) << name << "\n" << text;
  }
}

TEST_F(DefinitionRenders, TheActiveDeviceReportsListTheWorkTable) {
  pgmedit::OpenDatabases databases;
  databases.MainDb.Take(node_fixture::OpenAsEditor(NodeFile().string()), NodeFile().string(), node_fixture::TheTemplate());
  pgmedit::NodeEdit edit;
  edit.Current = {1, 5};
  pgmedit::LibraryLoader loader(script_, LIBRARY_FOLDER);
  reports::ActiveDevicesTable table(databases, edit, loader);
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
      // Every compared column is printed: a row marked for its CCBE, its annunciator map or its
      // sensitivity alone shows the difference.
      {"Compzone.rpt", "", "",
       with({"Zone Node Label Type CBE CCBE A-Pnl A-Pt Differs",
             "1 A ZONE ONE Fwd Zone () () 0 0 No\n1 B ZONE ONE Fwd Zone () () 0 0 No\n2 A ZONE TWO Fwd Zone () () 0 0 Yes",
             "3 A ZONE THREE Fwd Zone () (Z1) 2 5 Yes\n3 B ZONE THREE Fwd Zone () (Z2) 2 5 Yes"}),
       {"LOBBY"}},
      {"Compdet.rpt", "", "",
       with({"Detector Node Label Type CBE CCBE Sen Ver D/N Trk A-Pnl A-Pt", "Loop 1",
             "1 A LOBBY Photo (Z1) () M No No No 0 0 0 Yes\n1 B FOYER Photo (Z1) () M No No No 0 0 0 Yes\n"
             "2 A HALL Heat (Z2) () M No No No 0 0 0 No",
             "Loop 3", "7 B ROOF", "8 A STAIR Photo (Z1) () M No No No 0 0 0 Yes\n8 B STAIR Photo (Z1) () H No No No 0 0 0 Yes"}),
       {"BELL WEST", "ZONE ONE"}},
      {"CompDet.rpt", "", "{Compare Devices.Loop ID} in [ 3]", with({"Loop 3", "7 A ROOF", "7 B ROOF"}), {"LOBBY"}},
      {"CompMod.rpt", "", "",
       with({"Module Node Label Type CBE CCBE Sen Sil Walk Trk A-Pnl A-Pt Differs", "Loop 2",
             "1 B BELL WEST Bell (Z1) () M No No No 0 0 Yes", "5 A RISER Waterflow (Z1) () M No No No 0 0 No"}),
       {"LOBBY", "ZONE ONE"}},
      {"CompApnl.rpt", "", "", with({"1 A FRONT No\n1 B FRONT No\n2 A BACK Yes\n2 B REAR Yes"}), {}},
      {"CompApt.rpt", "", "{Compare AnnunciatorPoints.Annun ID} in [ 1]",
       with({"Annunciator 1", "1 A Ann Zone 32 Yes Yes No\n1 B Ann Zone 32 Yes Yes No\n2 A Ann Zone 32 Yes Yes Yes\n"
             "2 B Ann Detector 33 Yes Yes Yes"}),
       {"Ann Control"}},
  };
  for (const Case& c : cases) ExpectTexts(c, Render(c.templateName, PairFile(), c.selection, c.groupSelection));
}

// Two nodes that differ only in a leading blank and in an empty text against none, cleaned and
// compared as the node dialog does: each pair is marked, and each marked row shows why on paper,
// as the legend reads.
TEST_F(DefinitionRenders, EveryPairMarkedForItsTextsShowsWhyItDiffers) {
  const fs::path work = *folder_ / "texts.TMP";
  fs::copy_file(reports::fixture::TemplateFile(), work, fs::copy_options::overwrite_existing);
  {
    prolarch::dao::Database db = prolarch::dao::Database::Open(work.string());
    db.ExecuteScript(R"sql(
      INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [Device Label],
          [CBE], [CCBE], [Annunciator Point Map])
        VALUES (1, 1, 2, 40, 1, 5, 'HALL', ' OR(Z1)', '()', 58), (1, 2, 2, 40, 1, 5, 'HALL', 'OR(Z1)', '()', 58),
               (1, 1, 2, 41, 1, 5, 'OFFICE', '(Z1)  ', '()', 0), (1, 2, 2, 41, 1, 5, 'OFFICE', '(Z1)', '()', 0),
               (1, 1, 2, 46, 1, 5, 'STAIR', '', '()', 0), (1, 2, 2, 46, 1, 5, 'STAIR', NULL, '()', 0),
               (1, 1, 2, 33, 2, 14, '  LOBBY', '(Z1)', '()', 58), (1, 2, 2, 33, 2, 14, 'LOBBY', '(Z1)', '()', 58),
               (1, 1, 2, 38, 2, 14, NULL, '(Z1)', '()', 0), (1, 2, 2, 38, 2, 14, '', '(Z1)', '()', 0);
    )sql");
    pgmedit::StripTrailSpaces(db, 1, 1);
    pgmedit::StripTrailSpaces(db, 1, 2);
    pgmedit::LibraryLoader loader(script_, LIBRARY_FOLDER);
    pgmedit::NodeComparison(loader, script_).CompareDeviceForReports(db);
  }
  EXPECT_TRUE(script_.CallsOf(prolarch::ui::Call::Kind::Message).empty());
  const std::string legend = "Label, CBE and CCBE: \u2423 is a leading blank and \"\" an empty text; a blank cell holds no text.";
  const std::vector<Case> cases = {
      {"CompDet.rpt", "", "",
       {legend, "40 A HALL Photo \u2423OR(Z1) () M No No No 0 58 0 Yes\n40 B HALL Photo OR(Z1) () M No No No 0 58 0 Yes\n",
        "41 A OFFICE Photo (Z1) () M No No No 0 0 0 No\n41 B OFFICE Photo (Z1) () M No No No 0 0 0 No\n",
        "46 A STAIR Photo \"\" () M No No No 0 0 0 Yes\n46 B STAIR Photo () M No No No 0 0 0 Yes\n"},
       {}},
      {"CompMod.rpt", "", "",
       {legend, "33 A \u2423\u2423LOBBY Bell (Z1) () M No No No 0 58 Yes\n33 B LOBBY Bell (Z1) () M No No No 0 58 Yes\n",
        "38 A Bell (Z1) () M No No No 0 0 Yes\n38 B \"\" Bell (Z1) () M No No No 0 0 Yes\n"},
       {}},
  };
  for (const Case& c : cases) ExpectTexts(c, Render(c.templateName, work, c.selection, c.groupSelection));
}
