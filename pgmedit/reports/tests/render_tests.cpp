#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/scripted_ui.h>

#include "fixture.h"
#include "pdf_text.h"
#include "reports/output.h"
#include "reports/report.h"

namespace reports = pgmedit::reports;
namespace fixture = pgmedit::reports::fixture;
namespace ui = prolarch::ui;
namespace fs = std::filesystem;
using pgmedit::reports::testing::PdfPages;
using pgmedit::reports::testing::ScratchFolder;

namespace {

std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
  return lines;
}

// pdftotext gives a run of blanks as one blank or as many as the layout needs: runs of blanks
// count as one.
std::string Squeezed(const std::string& text) {
  std::string squeezed;
  for (char c : text)
    if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
  return squeezed;
}

bool Has(const std::string& text, const std::string& part) { return Squeezed(text).find(Squeezed(part)) != std::string::npos; }

}  // namespace

// The sample over a node of 2,000 points (100 detectors and 100 modules on each of 10 loops),
// into a PDF file through the PDF folder setting, read back with pdftotext.
TEST(SampleReport, TwoThousandRowsPrintWithHeadersFormulasEveryRowAndCleanPageBreaks) {
  ui::TestApplication();
  ui::ScriptedUi script;
  ui::ScopedServices services(script);
  ScratchFolder folder("report-sample");
  const fs::path database = folder / "node.mdb";
  fixture::MakeNodeDatabase(database, 100);
  ::setenv(reports::kPdfFolderVariable, (folder / "pdf").c_str(), 1);

  reports::Report report(PGMEDIT_REPORTS_SAMPLES, reports::fixture::TemplateQueries());
  report.SetDataFile(0, database.string());
  report.SetReportFile("\\Devices.rpt");
  report.SetFormula(0, "DbNameA = \"Compare File A: " + database.string() + " Site: 1  Node: 5\"");
  report.SetFormula(1, "DbNameB = \"Compare File B: /home/tech/other site.mdb Site: 2  Node: 12\"");
  report.SetSelectionFormula("{Device_Query.Node ID} = 5And {Device_Query.NetworkID} =  1 And {Device_Query.Loop ID} <> 0");
  const reports::ReportStatus status = report.Run(script);
  ::unsetenv(reports::kPdfFolderVariable);
  ASSERT_TRUE(status.Ok()) << status.description;
  EXPECT_TRUE(script.Calls().empty());

  const std::vector<std::string> pages = PdfPages(folder / "pdf" / "devices.pdf");
  ASSERT_GT(pages.size(), 20u);
  std::map<std::string, int> labels;
  const std::regex label(R"((Det L\d+ D\d+|Mod L\d+ M\d+|Say "hi"))");
  for (size_t n = 0; n < pages.size(); ++n) {
    const std::vector<std::string> lines = Lines(pages[n]);
    const std::string where = "page " + std::to_string(n + 1);
    ASSERT_GE(lines.size(), 7u) << where;
    // Every page: the title, both named formulas' texts, the header field, the column headings.
    EXPECT_TRUE(Has(lines[0], "Device List")) << where;
    EXPECT_TRUE(Has(lines[1], "Compare File A: " + database.string() + " Site: 1  Node: 5")) << where;
    EXPECT_TRUE(Has(lines[2], "Compare File B: /home/tech/other site.mdb Site: 2  Node: 12")) << where;
    EXPECT_TRUE(Has(lines[3], "Site: 1")) << where;
    for (const char* heading : {"Node", "Type", "Device", "Label", "Description", "CBE", "Disabled"})
      EXPECT_TRUE(Has(lines[4], heading)) << where << ": " << lines[4];
    // At the foot "Page n of m", and never a group header left alone just above it.
    EXPECT_TRUE(Has(lines.back(), "Page " + std::to_string(n + 1) + " of " + std::to_string(pages.size()))) << where;
    EXPECT_FALSE(Has(lines[lines.size() - 2], "Loop ")) << where << ": " << lines[lines.size() - 2];
    for (const std::string& line : lines)
      for (std::sregex_iterator it(line.begin(), line.end(), label), end; it != end; ++it) ++labels[it->str()];
  }
  // Every row once: a row is never cut between two pages, nor printed twice.
  EXPECT_EQ(labels.size(), 2000u);
  for (const auto& [text, count] : labels) EXPECT_EQ(count, 1) << text;
  EXPECT_EQ(labels.count("Det L1 D1"), 1u);
  EXPECT_EQ(labels.count("Mod L10 M100"), 1u);
  EXPECT_EQ(labels.count("Say \"hi\""), 1u);
  EXPECT_EQ(labels.count("Det L10 D2"), 0u);
  // The groups and their counts, and the total at the end.
  std::string all;
  for (const std::string& page : pages) all += page;
  for (int loop = 1; loop <= 10; ++loop) EXPECT_TRUE(Has(all, "Loop " + std::to_string(loop) + "\n")) << loop;
  size_t groupCounts = 0;
  for (size_t at = all.find("Points in this loop: 200"); at != std::string::npos; at = all.find("Points in this loop: 200", at + 1))
    ++groupCounts;
  EXPECT_EQ(groupCounts, 10u);
  EXPECT_TRUE(Has(Lines(pages.back()).at(Lines(pages.back()).size() - 2), "Points: 2000"));
}
