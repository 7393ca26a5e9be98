#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/platform/qt_printing.h>
#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/registry.h>
#include <prolarch/platform/scripted_ui.h>

#include "fixture.h"
#include "pdf_text.h"
#include "reports/output.h"
#include "reports/report.h"

namespace reports = pgmedit::reports;
namespace ui = prolarch::ui;
namespace fs = std::filesystem;
namespace fixture = pgmedit::reports::fixture;
using pgmedit::reports::testing::PdfPages;
using pgmedit::reports::testing::ScratchFolder;

namespace {

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string AllTexts(const reports::ReportDocument& document) {
  std::string all;
  for (const reports::LaidOutPage& page : document.Pages())
    for (const reports::PlacedText& text : page.texts) all += text.text.toStdString() + "\n";
  return all;
}

const char* const kModules =
    "REPORT 1\nTITLE \"Modules\"\nSOURCE 0 \"Device_Query\"\nFORMULA DbNameA \"\"\nPAGEHEADER FORMULA DbNameA\n"
    "SORT \"Loop ID\"\nSORT \"Device ID\"\nCOLUMN \"Label\" \"Device Label\" 60\nTOTALCOUNT \"Rows: \"\n";

class ReportRuns : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ScratchFolder>("report-runs");
    fs::create_directories(Templates());
    fixture::MakeNodeDatabase(Database(), 2);
    Write(Templates() / "module.rpt", kModules);
    Write(Templates() / "bad.rpt", "REPORT 1\nSOURCE 0 \"Device_Query\"\nCOLUMN \"Label\"\n");
    Write(Templates() / "notable.rpt", "REPORT 1\nSOURCE 0 \"No Such Query\"\nCOLUMN \"Label\" \"Device Label\" 40\n");
    Write(Templates() / "nofield.rpt", "REPORT 1\nSOURCE 0 \"Device_Query\"\nCOLUMN \"Label\" \"No Such Field\" 40\n");
    Write(Templates() / "second.rpt", "REPORT 1\nSOURCE 1 \"Device_Query\"\nCOLUMN \"Label\" \"Device Label\" 40\n");
    Write(Templates() / "linked.rpt", "REPORT 1\nSOURCE 0 \"Device_Query\"\nLINK A 1 \"QX7391 Annunciators\" \"Node ID\"\n"
                                      "COLUMN \"Label\" \"A.Label\" 40\n");
    Write(Templates() / "badlink.rpt", "REPORT 1\nSOURCE 0 \"Device_Query\"\nLINK A 0 \"QX7391 Annunciators\" \"Node ID\"\n"
                                       "COLUMN \"Label\" \"A.No Such Field\" 40\n");
    Write(Templates() / "zones.rpt",
          "REPORT 1\nSOURCE 0 \"Device_Query\"\nSELECTION \"{Device_Query.Type} = 3 Or {Device_Query.Type} = 2\"\n"
          "SORT \"Loop ID\"\nSORT \"Device ID\"\nCOLUMN \"Label\" \"Device Label\" 60\nTOTALCOUNT \"Rows: \"\n");
    Write(Templates() / "badfixed.rpt",
          "REPORT 1\nSOURCE 0 \"Device_Query\"\nSELECTION \"{Device_Query.Zone} = 3\"\nCOLUMN \"Label\" \"Device Label\" 60\n");
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    ui::TestApplication();
    ::unsetenv(reports::kPdfFolderVariable);
    ::setenv("PROLARCH_REGISTRY", (*folder_ / "registry.ini").c_str(), 1);
    fs::remove(*folder_ / "registry.ini");
  }
  void TearDown() override { ::unsetenv(reports::kPdfFolderVariable); }

  static fs::path Templates() { return *folder_ / "templates"; }
  static std::string Database() { return (*folder_ / "node.mdb").string(); }

  static reports::Report ModuleReport() {
    reports::Report report(Templates(), reports::fixture::TemplateQueries());
    report.SetDataFile(0, Database());
    report.SetReportFile("/opt/prolarch/bin\\Module.rpt");
    report.SetSelectionFormula("{Device_Query.Node ID} = 5And {Device_Query.Type} = 2 And {Device_Query.NetworkID} =  1");
    return report;
  }

  static std::string Prepared(const reports::Report& report) {
    std::optional<reports::PreparedReport> prepared;
    const reports::ReportStatus status = report.Prepare(prepared);
    EXPECT_TRUE(status.Ok()) << status.description;
    return prepared ? AllTexts(prepared->document) : std::string();
  }

  static inline std::unique_ptr<ScratchFolder> folder_;
  ui::ScriptedUi script_;
  ui::ScopedServices services_{script_};
};

}  // namespace

TEST_F(ReportRuns, TheReportKeepsItsLastValuesUntilTheyAreGivenAgain) {
  reports::Report report = ModuleReport();
  report.SetFormula(0, "DbNameA = \"Compare File A: /tmp/a.mdb Site: 1  Node: 5\"");
  report.SetGroupSelectionFormula("{Device_Query.Loop ID} in [ 2]");
  std::string texts = Prepared(report);
  EXPECT_NE(texts.find("Rows: 2\n"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Mod L2 M1\n"), std::string::npos);
  EXPECT_NE(texts.find("Compare File A: /tmp/a.mdb Site: 1  Node: 5\n"), std::string::npos);

  // An empty group selection formula means none; the selection formula and the named formula stay.
  report.SetGroupSelectionFormula("");
  texts = Prepared(report);
  EXPECT_NE(texts.find("Rows: 20\n"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Compare File A: /tmp/a.mdb Site: 1  Node: 5\n"), std::string::npos);

  // The same template by another spelling, and the named formula replaced under its index.
  report.SetReportFile("MODULE.RPT");
  report.SetFormula(0, "DbNameA = \"Compare File A: /tmp/\"\"b\"\".mdb\"");
  texts = Prepared(report);
  EXPECT_NE(texts.find("Compare File A: /tmp/\"b\".mdb\n"), std::string::npos) << texts;
}

// The definition's own selection holds whatever the run selects: its Or stays inside it, and the
// run's formulas narrow its rows by And.
TEST_F(ReportRuns, TheDefinitionsSelectionIsCombinedWithTheRunsFormulas) {
  reports::Report report(Templates(), reports::fixture::TemplateQueries());
  report.SetDataFile(0, Database());
  report.SetReportFile("\\Zones.rpt");
  struct Case {
    std::string selection;
    std::string groupSelection;
    std::string rows;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      // Node 5 of site 1: 3 zones and 2 modules on each of its 10 loops; no detector.
      {"{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1", "", "Rows: 23\n", {"Zone 1", "Mod L10 M2"}, {"Det L1 D1"}},
      {"{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1", "{Device_Query.Loop ID} in [ 0, 2]", "Rows: 5\n",
       {"Zone 3", "Mod L2 M1"}, {"Mod L1 M1", "Det L2 D1"}},
      // Without formulas of its own the run keeps every node's zones and modules.
      {"", "", "Rows: 27\n", {"Zone 2"}, {"Det L1 D1"}},
      {"{Device_Query.Type} = 1", "", "Rows: 0\n", {}, {"Det L1 D1", "Zone 1"}},
  };
  for (const Case& c : cases) {
    report.SetSelectionFormula(c.selection);
    report.SetGroupSelectionFormula(c.groupSelection);
    const std::string texts = Prepared(report);
    EXPECT_NE(texts.find(c.rows), std::string::npos) << c.selection << " / " << c.groupSelection << "\n" << texts;
    for (const std::string& text : c.present) EXPECT_NE(texts.find(text + "\n"), std::string::npos) << c.selection << ": " << text;
    for (const std::string& text : c.absent) EXPECT_EQ(texts.find(text + "\n"), std::string::npos) << c.selection << ": " << text;
  }
}

TEST_F(ReportRuns, EveryFailureComesBackWithItsNumberAndADescription) {
  const fs::path notADatabase = *folder_ / "notes.txt";
  Write(notADatabase, "not a database at all, but long enough to be read as a header");
  struct Case {
    std::string name;
    std::function<void(reports::Report&)> change;
    reports::ReportError error;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      // The message names the file that was looked for, not the path the window wrote.
      {"missing template", [](auto& r) { r.SetReportFile("/opt/prolarch/bin\\nothere.rpt"); },
       reports::ReportError::TemplateNotFound, "The report file nothere.rpt is not in " + Templates().string() + "."},
      {"malformed template", [](auto& r) { r.SetReportFile("bad.rpt"); }, reports::ReportError::BadTemplate, "line 3"},
      {"data file unset", [](auto& r) { r.SetReportFile("second.rpt"); }, reports::ReportError::DataFile, "No data file 1"},
      {"data file missing", [&](auto& r) { r.SetDataFile(0, (*folder_ / "gone.mdb").string()); },
       reports::ReportError::DataFile, "gone.mdb"},
      {"not a database", [&](auto& r) { r.SetDataFile(0, notADatabase.string()); }, reports::ReportError::DataFile, "notes.txt"},
      {"linked data file unset", [](auto& r) { r.SetReportFile("linked.rpt"); }, reports::ReportError::DataFile,
       "No data file 1"},
      {"linked field missing", [](auto& r) { r.SetReportFile("badlink.rpt"); }, reports::ReportError::DataSource,
       "QX7391 Annunciators of " + Database() + " has no field No Such Field"},
      {"no such query", [](auto& r) { r.SetReportFile("notable.rpt"); }, reports::ReportError::DataSource, "No Such Query"},
      {"no such field", [](auto& r) { r.SetReportFile("nofield.rpt"); }, reports::ReportError::DataSource, "No Such Field"},
      {"definition's selection names no field", [](auto& r) { r.SetReportFile("badfixed.rpt"); },
       reports::ReportError::Formula, "Zone"},
      {"malformed selection", [](auto& r) { r.SetSelectionFormula("{Device_Query.Node ID} = 5And"); },
       reports::ReportError::Formula, "character 30"},
      {"malformed group selection", [](auto& r) { r.SetGroupSelectionFormula("{Device_Query.Loop ID} in [ 1,"); },
       reports::ReportError::Formula, "Error in formula"},
      {"unknown named formula", [](auto& r) { r.SetFormula(1, "DbNameC = \"x\""); }, reports::ReportError::Formula, "DbNameC"},
      {"named formula without quotes", [](auto& r) { r.SetFormula(0, "DbNameA = Compare File A"); },
       reports::ReportError::Formula, "double quotes"},
  };
  for (const Case& c : cases) {
    reports::Report report = ModuleReport();
    c.change(report);
    const reports::ReportStatus status = report.Run(script_);
    EXPECT_EQ(status.error, c.error) << c.name << ": " << status.description;
    EXPECT_NE(status.description.find(c.mentions), std::string::npos) << c.name << ": " << status.description;
  }
  EXPECT_TRUE(script_.CallsOf(ui::Call::Kind::Preview).empty());
  EXPECT_EQ(static_cast<int32_t>(reports::ReportError::OutputCancelled), 20526);
}

TEST_F(ReportRuns, ThePreviewPrintsOrSavesThroughTheDialogsAndACancelEndsTheRun) {
  const reports::Report report = ModuleReport();
  std::optional<reports::PreparedReport> prepared;
  ASSERT_TRUE(report.Prepare(prepared).Ok());
  const fs::path direct = *folder_ / "direct.pdf";
  ASSERT_TRUE(ui::WritePdf(prepared->document, direct.string()));
  const std::vector<std::string> directPages = PdfPages(direct);
  ASSERT_FALSE(directPages.empty());

  // Closed: nothing more is asked.
  EXPECT_TRUE(report.Run(script_).Ok());
  ASSERT_EQ(script_.Calls().size(), 1u);
  EXPECT_EQ(script_.Calls()[0].kind, ui::Call::Kind::Preview);
  EXPECT_EQ(script_.Calls()[0].document.title, "Modules");
  EXPECT_EQ(script_.Calls()[0].document.pageCount, prepared->document.PageCount());

  // Print, then the print dialog cancelled: the output was cancelled.
  script_.QueuePreviewAction(ui::PreviewAction::Print);
  EXPECT_EQ(report.Run(script_).error, reports::ReportError::OutputCancelled);
  ASSERT_EQ(script_.Calls().size(), 3u);
  EXPECT_EQ(script_.Calls()[2].kind, ui::Call::Kind::ChoosePrinter);
  EXPECT_EQ(script_.Calls()[2].document.pageCount, prepared->document.PageCount());

  // Printed into a PDF file: the pages of the direct PDF.
  const fs::path printed = *folder_ / "printed.pdf";
  script_.QueuePreviewAction(ui::PreviewAction::Print);
  script_.QueuePrintChoice(ui::PrintChoice{.outputFile = printed.string()});
  EXPECT_TRUE(report.Run(script_).Ok());
  EXPECT_EQ(PdfPages(printed), directPages);

  // Saved as PDF, then the save dialog cancelled.
  const fs::path saved = *folder_ / "saved.pdf";
  script_.QueuePreviewAction(ui::PreviewAction::SaveAsPdf);
  script_.QueueFile(saved.string());
  EXPECT_TRUE(report.Run(script_).Ok());
  EXPECT_EQ(PdfPages(saved), directPages);
  const auto files = script_.CallsOf(ui::Call::Kind::ChooseFile);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].file.kind, ui::FileDialogKind::Save);
  EXPECT_EQ(files[0].file.fileName, "module.pdf");
  script_.QueuePreviewAction(ui::PreviewAction::SaveAsPdf);
  EXPECT_EQ(report.Run(script_).error, reports::ReportError::OutputCancelled);

  // A file that cannot be written is output made impossible.
  script_.QueuePreviewAction(ui::PreviewAction::SaveAsPdf);
  script_.QueueFile((direct / "inside-a-file.pdf").string());
  EXPECT_EQ(report.Run(script_).error, reports::ReportError::OutputCancelled);
}

TEST_F(ReportRuns, WithAPdfFolderEveryRunWritesANewFileAndNoPreviewOpens) {
  const reports::Report report = ModuleReport();
  const fs::path byEnvironment = *folder_ / "by-environment";
  ::setenv(reports::kPdfFolderVariable, byEnvironment.c_str(), 1);
  EXPECT_TRUE(report.Run(script_).Ok());
  EXPECT_TRUE(report.Run(script_).Ok());
  EXPECT_TRUE(fs::is_regular_file(byEnvironment / "module.pdf"));
  EXPECT_TRUE(fs::is_regular_file(byEnvironment / "module-2.pdf"));
  EXPECT_EQ(PdfPages(byEnvironment / "module-2.pdf"), PdfPages(byEnvironment / "module.pdf"));

  // From the settings store when the environment says nothing.
  ::unsetenv(reports::kPdfFolderVariable);
  const fs::path bySetting = *folder_ / "by-setting";
  const std::string folder = bySetting.string();
  ASSERT_EQ(prolarch::registry::SettingsStore::Default().WriteText(reports::kReportsKey, reports::kPdfFolderValue,
                                                                   folder.c_str(), static_cast<uint32_t>(folder.size() + 1)),
            prolarch::registry::kSuccess);
  EXPECT_TRUE(report.Run(script_).Ok());
  EXPECT_TRUE(fs::is_regular_file(bySetting / "module.pdf"));
  EXPECT_TRUE(script_.CallsOf(ui::Call::Kind::Preview).empty());

  // A folder that cannot be made.
  ::setenv(reports::kPdfFolderVariable, (bySetting / "module.pdf" / "below").c_str(), 1);
  EXPECT_EQ(report.Run(script_).error, reports::ReportError::OutputCancelled);
}
