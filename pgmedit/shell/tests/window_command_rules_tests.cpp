#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "shell/window_command_rules.h"

namespace {

using pgmedit::PointCommands;
using pgmedit::WindowId;

// A point window that records the operations it is asked for.
struct PointWindow final : pgmedit::HostedWindow, PointCommands {
  void CopyPoint() override { calls.push_back("Copy"); }
  void PastePoint() override { calls.push_back("Paste"); }
  void DeletePoint() override { calls.push_back("Delete"); }
  void ErrorView() override { calls.push_back("Errors"); }
  void EditPoint() override { calls.push_back("Edit"); }
  void FindAssociationsFwd() override { calls.push_back("Forward"); }
  void FindAssociationsRev() override { calls.push_back("Reverse"); }
  std::vector<std::string> calls;
};

class WindowCommandRulesTest : public SessionTest {
protected:
  pgmedit::WindowCommandRules rules_{session_.Edit, host_, script_};
};

TEST(PointWindowCaption, NamesTheZonesOrTheLoopAndItsKind) {
  const std::pair<int16_t, const char*> cases[] = {
      {0, "Zones"}, {1, "Loop 1 Detectors"}, {10, "Loop 10 Detectors"}, {11, "Loop 1 Modules"}, {20, "Loop 10 Modules"}};
  for (const auto& [tag, caption] : cases) EXPECT_EQ(pgmedit::PointWindowCaption(tag), caption) << tag;
}

TEST_F(WindowCommandRulesTest, TheNinthPointWindowIsRefusedAndAFreedSlotIsReused) {
  for (int16_t tag = 0; tag < 8; ++tag) EXPECT_TRUE(rules_.OpenPointWindow(tag)) << tag;
  EXPECT_FALSE(rules_.OpenPointWindow(20));
  EXPECT_FALSE(host_.IsOpen(WindowId::Point(20)));
  const auto messages = script_.CallsOf(prolarch::ui::Call::Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message.title, "Cannot open form");
  EXPECT_EQ(messages[0].message.text, "Too many open forms!  You must close a form before opening another. ");
  EXPECT_EQ(messages[0].message.buttons, prolarch::ui::Buttons::Ok);
  EXPECT_EQ(messages[0].message.icon, prolarch::ui::Icon::None);
  EXPECT_EQ(session_.Edit.ActivePointTag, 7);

  // The Loop 3 Detectors window (slot 4) closes however it closes; its slot takes the next one.
  host_.Close(WindowId::Point(3));
  EXPECT_TRUE(rules_.OpenPointWindow(20));
  EXPECT_EQ(session_.Edit.PointWindows.SlotOf(20), 4);
  EXPECT_EQ(session_.Edit.ActivePointTag, 20);
  EXPECT_EQ(MessageTexts().size(), 1u);
}

TEST_F(WindowCommandRulesTest, AnEditCommandReachesTheWindowLastWorkedInAndNothingWhenItClosed) {
  PointWindow zones, modules;
  host_.Provide(WindowId::Point(0), &zones);
  host_.Provide(WindowId::Point(11), &modules);
  ASSERT_TRUE(rules_.OpenPointWindow(0));
  ASSERT_TRUE(rules_.OpenPointWindow(11));

  // The user clicks into the grid of the older window: it names itself the target.
  session_.Edit.ActivePointTag = 0;
  EXPECT_TRUE(rules_.ForwardPointCommand(&PointCommands::CopyPoint));
  session_.Edit.ActivePointTag = 11;
  EXPECT_TRUE(rules_.ForwardPointCommand(&PointCommands::FindAssociationsRev));
  EXPECT_EQ(zones.calls, std::vector<std::string>{"Copy"});
  EXPECT_EQ(modules.calls, std::vector<std::string>{"Reverse"});

  // The target closed (its slot may even be taken again by another window in the meantime).
  host_.Close(WindowId::Point(11));
  EXPECT_FALSE(rules_.ForwardPointCommand(&PointCommands::PastePoint));
  ASSERT_TRUE(rules_.OpenPointWindow(5));
  session_.Edit.ActivePointTag = 11;
  EXPECT_FALSE(rules_.ForwardPointCommand(&PointCommands::DeletePoint));
  EXPECT_EQ(modules.calls, std::vector<std::string>{"Reverse"});
}

}  // namespace
