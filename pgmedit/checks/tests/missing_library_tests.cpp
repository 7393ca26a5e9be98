// Without the panel model library the check cannot read the equations: the user is told once,
// and the result says the check is incomplete. A test program of its own, so that no other test
// has loaded the library into the process.
#include <gtest/gtest.h>

#include <prolarch/platform/scripted_ui.h>

#include "check_fixture.h"
#include "checks/program_check.h"
#include "engine/library_loader.h"

namespace {

TEST(MissingPanelModel, GivesTheIncompleteCheckResult) {
  check_fixture::CheckDatabase fixture;
  fixture.Write("INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
                "[CBE]) VALUES (1, 5, 0, 9, 3, 22, '(Z7)'), (1, 5, 0, 7, 3, 22, '(Z9)');");
  prolarch::ui::ScriptedUi user;
  prolarch::ui::ScopedServices scope(user);
  pgmedit::LibraryLoader loader(user, "/nonexistent");
  check_fixture::RecordingDisplay display;
  const auto outcome = pgmedit::checks::RunChecks(fixture.Db(), 1, 5, pgmedit::checks::PanelModelParser(loader), display);

  ASSERT_EQ(user.Calls().size(), 1u);
  EXPECT_NE(user.Calls()[0].message.text.find("libqx7391.so"), std::string::npos);
  EXPECT_EQ(display.result, " Check Incomplete!  Failed: Processing CBE Equations");
  EXPECT_EQ(fixture.Read("SELECT count(*) FROM Associations"), (check_fixture::Rows{{"0"}}));
  EXPECT_EQ(display.calls.back(), "normal");
}

}  // namespace
