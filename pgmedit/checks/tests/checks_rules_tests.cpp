// The Checks window's rules: its four states, the guard of Run Checks, the acknowledgement, the
// refresh of the other windows, closing, the grids' rows and the grids' layout.
#include <gtest/gtest.h>

#include <prolarch/platform/scripted_ui.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "checks/checks_rules.h"
#include "checks/window_surroundings.h"
#include "recording_host.h"

namespace {

using pgmedit::checks::ChecksRules;
using pgmedit::checks::ChecksState;

class FakeView : public pgmedit::checks::ChecksView {
public:
  void SetBusyPointer(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }
  void ShowStatusBox(bool shown) override { calls.push_back(shown ? "show status" : "hide status"); }
  void ShowResultsBox(bool shown) override { calls.push_back(shown ? "show results" : "hide results"); }
  void SetProgress(int32_t) override {}
  void SetAction(const std::string&) override {}
  void SetResult(const std::string& caption) override { calls.push_back("result" + caption); }
  void Yield() override {
    if (onYield) onYield();
  }
  void ShowDeviceGrid() override { calls.push_back("show device grid"); }
  void ShowAnnunciatorGrid() override { calls.push_back("show annunciator grid"); }
  void ShowPointErrors(const std::vector<pgmedit::checks::PointErrorRow>& rows) override {
    calls.push_back("point errors");
    pointErrors.clear();
    for (const auto& row : rows) pointErrors.push_back(row.point + ": " + row.message);
  }
  void ShowAnnunciatorErrors(const std::vector<pgmedit::checks::AnnunciatorErrorRow>& rows) override {
    calls.push_back("annunciator errors");
    annunciatorErrors.clear();
    for (const auto& row : rows)
      annunciatorErrors.push_back(row.node + " " + row.panel + " " + row.point + " " + row.number + ": " + row.message);
  }

  std::vector<std::string> calls;
  std::vector<std::string> pointErrors;
  std::vector<std::string> annunciatorErrors;
  std::function<void()> onYield;
};

class FakeSurroundings : public pgmedit::checks::ChecksSurroundings {
public:
  void SetChecksUpToDate(pgmedit::CheckState state) override { checksUpToDate = state; }
  void RefreshDeviceWindows() override { calls.push_back("point windows"); }
  void RefreshSysDataAnnunciators() override { calls.push_back("annunciators"); }

  pgmedit::CheckState checksUpToDate = pgmedit::CheckState::OutOfDate;
  std::vector<std::string> calls;
};

class ChecksWindowRules : public ::testing::Test {
protected:
  ChecksWindowRules() {
    fixture_.Write("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
                   "[CBE]) VALUES (1, 5, 1, 1, 1, 5, '(Z3)');");
    databases_.MainDb.Take(fixture_.OpenAgain(), fixture_.Db().Name(), fixture_.HeldAgainst());
    edit_.Current = {1, 5};
  }
  check_fixture::CheckDatabase fixture_;
  pgmedit::OpenDatabases databases_;
  pgmedit::NodeEdit edit_;
  FakeView view_;
  FakeSurroundings around_;
  prolarch::ui::ScriptedUi user_;
  ChecksRules rules_{databases_, edit_, check_fixture::PanelModelParser(), view_, around_, user_};
};

TEST_F(ChecksWindowRules, GoFromEmptyThroughRunningAndResultToReviewing) {
  EXPECT_EQ(rules_.State(), ChecksState::Empty);
  std::vector<ChecksState> seen;
  view_.onYield = [&] { seen.push_back(rules_.State()); };
  rules_.RunCheckClick();
  EXPECT_EQ(seen.front(), ChecksState::Running);
  EXPECT_EQ(seen.back(), ChecksState::Result);
  EXPECT_EQ(rules_.State(), ChecksState::Result);
  EXPECT_EQ(around_.calls, (std::vector<std::string>{"point windows", "annunciators"}));
  EXPECT_EQ(around_.checksUpToDate, pgmedit::CheckState::OutOfDate);  // a result not yet acknowledged changes nothing

  view_.calls.clear();
  rules_.CheckOkClick();
  EXPECT_EQ(rules_.State(), ChecksState::Reviewing);
  EXPECT_EQ(around_.checksUpToDate, pgmedit::CheckState::UpToDate);
  EXPECT_EQ(view_.calls,
            (std::vector<std::string>{"hide results", "point errors", "annunciator errors", "show device grid",
                                      "show annunciator grid"}));

  rules_.RunCheckClick();  // from the grids, a new check runs
  EXPECT_EQ(rules_.State(), ChecksState::Result);
  EXPECT_EQ(around_.calls.size(), 4u);
}

// A click during the check's own yields, or while its result waits, starts nothing and refreshes
// nothing.
TEST_F(ChecksWindowRules, RunChecksDoesNothingWhileACheckRunsOrItsResultWaits) {
  int nested = 0;
  view_.onYield = [&] {
    ++nested;
    rules_.RunCheckClick();
  };
  rules_.RunCheckClick();
  view_.onYield = nullptr;
  const auto runs = std::count(view_.calls.begin(), view_.calls.end(), "show status");
  EXPECT_EQ(runs, 1);
  EXPECT_GT(nested, 10);
  EXPECT_EQ(around_.calls.size(), 2u);

  rules_.RunCheckClick();  // the result box shows
  EXPECT_EQ(std::count(view_.calls.begin(), view_.calls.end(), "show status"), 1);
  EXPECT_EQ(around_.calls.size(), 2u);
}

TEST_F(ChecksWindowRules, RefuseToCloseOnlyWhileACheckRuns) {
  EXPECT_TRUE(rules_.MayClose());
  bool mayCloseDuringRun = true;
  view_.onYield = [&] {
    if (rules_.State() == ChecksState::Running) mayCloseDuringRun = rules_.MayClose();
  };
  rules_.RunCheckClick();
  EXPECT_FALSE(mayCloseDuringRun);
  EXPECT_TRUE(rules_.MayClose());  // the result box shows; closing leaves the check unacknowledged
  EXPECT_EQ(around_.checksUpToDate, pgmedit::CheckState::OutOfDate);
}

// The grids show the current node's rows of the two error queries, and none without a database; a
// query that cannot be read says why and the other grid still fills.
TEST_F(ChecksWindowRules, GridsShowTheNodesErrorRows) {
  fixture_.Write(R"(
    INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
    VALUES (1, 5, 2, 7, 1, 'Detector fault'), (1, 5, 0, 12, 3, 'Zone fault'), (1, 6, 0, 1, 3, 'Other node');
    INSERT INTO [AnnunciatorErrors] ([NetworkID], [Node ID], [Annun ID], [Annun Point ID], [Error Number],
      [Error Message]) VALUES (1, 5, 2, 7, 4, 'Lamp fault'), (2, 5, 1, 1, 1, 'Other site');
  )");
  rules_.RefreshGrids();
  EXPECT_EQ(view_.pointErrors, (std::vector<std::string>{"L02D07: Detector fault", "Z012: Zone fault"}));
  EXPECT_EQ(view_.annunciatorErrors, (std::vector<std::string>{"5 2 7 4: Lamp fault"}));
  EXPECT_TRUE(user_.Calls().empty());

  fixture_.Write("DROP TABLE [DaErrors];");
  rules_.RefreshGrids();
  ASSERT_EQ(user_.Calls().size(), 1u);
  EXPECT_EQ(user_.Calls()[0].message.title, "Checks");
  EXPECT_FALSE(user_.Calls()[0].message.text.empty());
  EXPECT_TRUE(view_.pointErrors.empty());
  EXPECT_EQ(view_.annunciatorErrors.size(), 1u);

  databases_.MainDb.Close();
  rules_.RefreshGrids();
  EXPECT_TRUE(view_.pointErrors.empty());
  EXPECT_TRUE(view_.annunciatorErrors.empty());
  EXPECT_EQ(user_.Calls().size(), 1u);
}

// The grids share the window's width less 100 in proportion to what each needs to show whole,
// halves when neither needs anything; a window too small gives them no room.
TEST(ChecksWindowLayout, GridsShareTheWidthBelowTheButtons) {
  using pgmedit::checks::GridNeeds;
  const struct {
    int32_t width, height;
    GridNeeds needs;
    int32_t device, annun;
  } cases[] = {
      {6500, 5000, {}, 3200, 3200},
      {6500, 5000, {2000, 4400}, 2000, 4400},      // just wide enough
      {12900, 5000, {2000, 4400}, 4000, 8800},     // wider: both grow alike
      {3300, 5000, {2000, 4400}, 1000, 2200},      // narrower: both give alike
      {60, 500, {2000, 4400}, 0, 0},
  };
  for (const auto& c : cases) {
    const auto layout = pgmedit::checks::LayoutGrids(c.width, c.height, false, c.needs);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->height, std::max(0, c.height - 600));
    EXPECT_EQ(layout->deviceWidth, c.device) << c.width;
    EXPECT_EQ(layout->annunWidth, c.annun) << c.width;
    EXPECT_EQ(layout->annunLeft, c.device) << c.width;
  }
  EXPECT_EQ(pgmedit::checks::WidthShowingGrids({2000, 4400}), 6500);
  EXPECT_FALSE(pgmedit::checks::LayoutGrids(6500, 5000, true, {}));
  EXPECT_EQ(pgmedit::checks::ReportFileName(0), "deverror.rpt");
  EXPECT_EQ(pgmedit::checks::ReportFileName(1), "annunerr.rpt");
}

}  // namespace

namespace {

TEST(ChecksWindowSurroundings, RefreshTheOpenPointWindowsAndKeepTheCheckStateInTheSession) {
  RecordingHost host;
  pgmedit::CheckStatus check;
  pgmedit::NodeEdit edit;
  edit.PointWindows.Alloc(3);
  edit.PointWindows.Alloc(0);
  pgmedit::checks::WindowSurroundings surroundings(check, edit, host);
  surroundings.RefreshDeviceWindows();
  EXPECT_EQ(host.Requests(), (std::vector<std::string>{"Refresh Device 3", "Refresh Device 0"}));
  surroundings.SetChecksUpToDate(pgmedit::CheckState::UpToDate);
  EXPECT_EQ(check.ChecksUpToDate, pgmedit::CheckState::UpToDate);
}

}  // namespace
