// The comparison reports window's rules with a recording double for its report objects: the file
// lines, the header formulas, the Database menu, and what each run gives its report object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recording_reports.h"
#include "reports/compare_rules.h"
#include "reports/formula.h"
#include "reports/report_run.h"
#include "session_fixture.h"

namespace {

namespace reports = pgmedit::reports;
using reports::BoxList;
using reports::CompareReportBox;
using reports::ReportError;
using reports::ReportStatus;

class CompareRulesTest : public SessionTest {
protected:
  void SetUp() override { rules_.Show(comparison_); }

  pgmedit::Comparison comparison_{
      {"/data/site a.mdb", {0, 12}}, {"/data/b.mdb", {0, 12}}, "/home/tech/.local/share/prolarch/compare.TMP"};
  RecordingReports reports_;
  reports::CompareRules rules_{script_, reports_};
};

void Tick(reports::CompareRules& rules, std::initializer_list<CompareReportBox> boxes) {
  for (CompareReportBox box : boxes) rules.Boxes().SetReport(static_cast<int16_t>(box), true);
}

void TickList(reports::CompareRules& rules, BoxList list, std::initializer_list<int16_t> numbers) {
  for (int16_t number : numbers) rules.Boxes().SetListBox(list, static_cast<int16_t>(number - 1), true);
}

}  // namespace

TEST_F(CompareRulesTest, TheFileLinesAndHeaderFormulasNameBothFilesSitesAndNodes) {
  EXPECT_EQ(rules_.FileLine(0).Whole(), "Compare File A: /data/site a.mdb Site:  0  Node:  12");
  EXPECT_EQ(rules_.FileLine(1).Whole(), "Compare File B: /data/b.mdb Site:  0  Node:  12");
  EXPECT_EQ(rules_.FileLine(1).path, "/data/b.mdb");
  EXPECT_EQ(rules_.DbNameA(), "DbNameA = \"Compare File A: /data/site a.mdb Site: 0  Node: 12\"");
  EXPECT_EQ(rules_.DbNameB(), "DbNameB = \"Compare File B: /data/b.mdb Site: 0  Node: 12\"");

  // A double quote in a path stays inside the literal: the formula reads back as the text.
  comparison_.a.path = "/data/\"x\" And {Compare Devices.Loop ID} = 1.mdb";
  comparison_.b.node = {-3, 240};
  rules_.Show(comparison_);
  const auto a = reports::ParseNamedText(rules_.DbNameA());
  ASSERT_TRUE(a.Ok()) << rules_.DbNameA();
  EXPECT_EQ(a.value->name, "DbNameA");
  EXPECT_EQ(a.value->text, "Compare File A: /data/\"x\" And {Compare Devices.Loop ID} = 1.mdb Site: 0  Node: 12");
  EXPECT_EQ(reports::ParseNamedText(rules_.DbNameB()).value->text, "Compare File B: /data/b.mdb Site:-3  Node: 240");
}

TEST_F(CompareRulesTest, EachChosenReportRunsOverTheWorkFileWithBothHeaderFormulas) {
  const std::string work = comparison_.workFile;
  const std::vector<std::string> names = {rules_.DbNameA(), rules_.DbNameB()};
  const auto run = [&](const char* control, const char* file, const char* selection = nullptr) {
    return ExpectedRun{control, {work}, names, reports::ReportFileText(file), selection};
  };
  struct Case {
    const char* name;
    std::function<void(reports::CompareRules&)> tick;
    std::vector<ExpectedRun> runs;
  };
  const std::vector<Case> cases = {
      {"nothing ticked", [](auto&) {}, {}},
      {"no loop box ticked", [](auto& r) { TickList(r, BoxList::Annunciators, {}); }, {}},
      {"system data and loops, both through ReportSystem",
       [](auto& r) { Tick(r, {CompareReportBox::Loops, CompareReportBox::SystemData}); },
       {run("ReportSystem", "Compnode.rpt"), run("ReportSystem", "Comploop.rpt")}},
      {"every kind, All boxes ticked over ticked loop boxes",
       [](auto& r) {
         for (int16_t i = 0; i < 7; ++i) r.Boxes().SetReport(i, true);
         TickList(r, BoxList::Detectors, {2});
       },
       {run("ReportSystem", "Compnode.rpt"), run("ReportSystem", "Comploop.rpt"), run("ReportZones", "Compzone.rpt"),
        run("ReportDetectors", "Compdet.rpt", ""), run("ReportModules", "CompMod.rpt", ""),
        run("ReportAnnunciators", "CompApnl.rpt"), run("ReportAnnunciatorPoints", "CompApt.rpt", "")}},
      {"detectors of loops 1, 3 and 10, modules of loop 4, annunciators 2 and 32",
       [](auto& r) {
         TickList(r, BoxList::Detectors, {1, 3, 10});
         TickList(r, BoxList::Modules, {4});
         TickList(r, BoxList::Annunciators, {2, 32});
       },
       {run("ReportDetectors", "CompDet.rpt", "{Compare Devices.Loop ID} in [ 1, 3, 10]"),
        run("ReportModules", "CompMod.rpt", "{Compare Devices.Loop ID} in [ 4]"),
        run("ReportAnnunciatorPoints", "CompApt.rpt", "{Compare AnnunciatorPoints.Annun ID} in [ 2, 32]")}},
  };
  for (const Case& c : cases) {
    RecordingReports recording;
    reports::CompareRules rules(script_, recording);
    rules.Show(comparison_);
    c.tick(rules);
    rules.CreateReportClick();
    EXPECT_EQ(recording.calls, Lines(c.runs)) << c.name;
  }
  EXPECT_TRUE(MessageTexts().empty());
}

// Every failure is shown under "Invalid Entry" and the press goes on with the next report, a
// cancelled output too.
TEST_F(CompareRulesTest, AFailedReportIsShownAndTheOthersStillRun) {
  Tick(rules_, {CompareReportBox::SystemData, CompareReportBox::Zones, CompareReportBox::AnnunciatorPanels});
  reports_.statuses = {ReportStatus::Failure(ReportError::DataSource, "The data file has no table Temp_Nodes."),
                       ReportStatus::Failure(ReportError::OutputCancelled, "Printing was cancelled.")};
  rules_.CreateReportClick();
  std::vector<std::string> ran;
  for (const std::string& call : reports_.calls)
    if (call.ends_with(" Run")) ran.push_back(call);
  EXPECT_EQ(ran, (std::vector<std::string>{"ReportSystem Run", "ReportZones Run", "ReportAnnunciators Run"}));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"The data file has no table Temp_Nodes.", "Printing was cancelled."}));
  EXPECT_EQ(script_.CallsOf(prolarch::ui::Call::Kind::Message).front().message.title, "Invalid Entry");
}

// A chosen-loops run leaves its selection in the report object; the All run after it clears it.
TEST_F(CompareRulesTest, AnAllRunAfterAChosenRunCoversEveryLoop) {
  TickList(rules_, BoxList::Detectors, {5});
  rules_.CreateReportClick();
  Tick(rules_, {CompareReportBox::DetectorsAll});
  EXPECT_FALSE(rules_.Boxes().ListEnabled(BoxList::Detectors));
  rules_.CreateReportClick();
  EXPECT_EQ(reports_.calls[4], "ReportDetectors GroupSelection = {Compare Devices.Loop ID} in [ 5]");
  EXPECT_EQ(reports_.calls[10], "ReportDetectors GroupSelection = ");
  // Unticking All enables the loop boxes again with their ticks.
  rules_.Boxes().SetReport(static_cast<int16_t>(CompareReportBox::DetectorsAll), false);
  EXPECT_TRUE(rules_.Boxes().ListEnabled(BoxList::Detectors));
  EXPECT_EQ(rules_.Boxes().ListText(BoxList::Detectors), " 5");
}
