// The LIB tab: loops installed and removed, Style 6 wiring and the panel type.
#include <string>

#include <gtest/gtest.h>

#include "shell/main_menu_rules.h"
#include "sys_data_fixture.h"

using namespace pgmedit::sysdata;
using pgmedit::Command;
using prolarch::ui::Answer;

namespace {

class LoopTest : public SysDataTest {
protected:
  int64_t LoopRows(int loop) {
    return Count("SELECT COUNT(*) FROM [QX7391 Loop Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = " +
                 std::to_string(loop));
  }
  int64_t PointsOnLoop(int loop) {
    return Count("SELECT COUNT(*) FROM [QX7391 Device Data] WHERE [NetworkID] = 1 AND [Node ID] = 1 AND [Loop ID] = " +
                 std::to_string(loop));
  }
  // Loop 2 of the fixture has a detector; give it associations of its own and one naming it.
  void AddAssociations() {
    Exec("INSERT INTO [Associations] ([NetworkID], [Node ID], [Loop ID], [Device ID], [aLoop ID]) VALUES "
         "(1, 1, 2, 5, 1), (1, 1, 1, 1, 2), (1, 2, 2, 5, 1)");
  }
};

// Every edit offers the View items of the installed loops whose windows are not open, the second
// edit of a session as much as the first.
TEST_F(LoopTest, EachEditOffersTheInstalledLoopsWindows) {
  pgmedit::MainMenuRules menus(session_.Shell);
  main_.onOffer = [&menus](int16_t loop, bool installed) { menus.ShowLoopItems(loop, installed); };
  for (int edit = 1; edit <= 2; ++edit) {
    SCOPED_TRACE(edit);
    menus.StartEdit();
    Open();
    host_.Open(pgmedit::WindowId::Point(11));
    pgmedit::MenuView view = menus.View(host_);
    for (const Command item : {Command::Menu_Device_1, Command::Menu_Device_2, Command::Menu_Device_12})
      EXPECT_EQ(view[item], (pgmedit::ItemState{.shown = true, .enabled = true})) << static_cast<int>(item);
    EXPECT_EQ(view[Command::Menu_Device_11], (pgmedit::ItemState{.shown = true, .enabled = false}));
    EXPECT_FALSE(view[Command::Menu_Device_3].shown);
    host_.CloseEditWindows(pgmedit::UnsavedValues::Written);
    menus.EndEdit();
    view = menus.View(host_);
    EXPECT_FALSE(view[Command::Menu_Device_1].shown);
  }
}

TEST_F(LoopTest, InstallingALoopAddsItsRowAndStyle6WritesItsWiring) {
  Open();
  EXPECT_EQ(main_.offered, (std::map<int16_t, bool>{{1, true}, {2, true}}));
  EXPECT_TRUE(rules_->LoopTab().LoopClicked(2, true).installed);
  EXPECT_EQ(LoopRows(3), 1);
  EXPECT_TRUE(main_.offered.at(3)) << "its View items are offered";
  EXPECT_TRUE(Count("SELECT [Style4/6] FROM [QX7391 Loop Data] WHERE [Loop ID] = 3") != 0);
  rules_->LoopTab().Style6Clicked(2, true);
  EXPECT_FALSE(Count("SELECT [Style4/6] FROM [QX7391 Loop Data] WHERE [Loop ID] = 3") != 0);
  EXPECT_TRUE(rules_->LoopTab().Loops()[2].style6);
  rules_->LoopTab().Style6Clicked(5, true);  // no row: nothing written
  EXPECT_EQ(LoopRows(6), 0);
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::NeverAcknowledged);
}

TEST_F(LoopTest, UninstallingALoopAsksAndDeletesItsPointsAndAssociations) {
  AddAssociations();
  struct Case {
    int16_t index;
    Answer answer;
    bool asked;
    bool installed;
  };
  const Case cases[] = {
      {1, Answer::Cancel, true, true},
      {1, Answer::Ok, true, false},
      {4, Answer::Ok, false, false},  // loop 5 has no row: no question, nothing deleted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index + 1);
    Open();
    host_.ClearRequests();
    const size_t asked = MessageTexts().size();
    const auto before = NodeRows();
    script_.QueueAnswer(c.answer);
    EXPECT_EQ(rules_->LoopTab().LoopClicked(c.index, false).installed, c.installed);
    const std::string loop = std::to_string(c.index + 1);
    EXPECT_EQ(host_.Requests(),
              (std::vector<std::string>{"Close Device " + loop, "Close Device " + std::to_string(c.index + 11)}));
    ASSERT_EQ(MessageTexts().size(), asked + (c.asked ? 1 : 0));
    if (c.asked) {
      const auto question = script_.CallsOf(prolarch::ui::Call::Kind::Message).back().message;
      EXPECT_EQ(question.text, "All Points Installed in Loop " + loop + " will be Deleted!");
      EXPECT_EQ(question.defaultButton, 2);
      EXPECT_EQ(question.title, "CAUTION");
    }
    if (c.installed || !c.asked) {
      EXPECT_EQ(NodeRows(), before);
      continue;
    }
    EXPECT_EQ(LoopRows(2), 0);
    EXPECT_EQ(PointsOnLoop(2), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Associations] WHERE [Loop ID] = 2"), 1);  // another node's
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Associations] WHERE [aLoop ID] = 2"), 1);  // kept until the next check
    EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::OutOfDate);
  }
}

TEST_F(LoopTest, AFailedUninstallLeavesTheLoopInstalledWithItsPoints) {
  prolarch::dao::test::RefuseDeletes(session_.Databases.MainDb.path, "QX7391 Loop Data", "Loop ID");
  Open();
  const auto before = NodeRows();
  script_.QueueAnswer(Answer::Ok);
  EXPECT_TRUE(rules_->LoopTab().LoopClicked(1, false).installed);
  EXPECT_EQ(NodeRows(), before);
  EXPECT_EQ(session_.ProgramCheck.ChecksUpToDate, pgmedit::CheckState::NeverAcknowledged);
  EXPECT_EQ(MessageTexts().back().rfind("LoopInstalled_Click: 3251 ", 0), 0u);
}

TEST_F(LoopTest, ThePanelTypeRefusesTheSmallPanelWhileAnUpperLoopIsInstalled) {
  struct Case {
    const char* flag;     // the stored [QX7391 Database]
    int16_t extraLoop;    // a loop index installed beside loops 1 and 2, or -1
    PanelKind chosen;
    PanelKind shown;
    const char* stored;   // the flag afterwards
    bool told;
  };
  const Case cases[] = {
      {"-1", 5, PanelKind::QZ1190, PanelKind::QX7391, "-1", true},
      {"-1", 3, PanelKind::QZ1190, PanelKind::QZ1190, "0", false},
      {"0", -1, PanelKind::QX7391, PanelKind::QX7391, "-1", false},
      {"NULL", -1, PanelKind::QX7391, PanelKind::QZ1190, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + std::to_string(c.extraLoop));
    Exec(std::string("UPDATE [QX7391 System Data] SET [QX7391 Database] = ") + c.flag +
         " WHERE [NetworkID] = 1 AND [Node ID] = 1");
    if (c.extraLoop >= 0)
      Exec("INSERT OR IGNORE INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) VALUES (1, 1, " +
           std::to_string(c.extraLoop + 1) + ")");
    const size_t shown = MessageTexts().size();
    Open();
    EXPECT_EQ(rules_->LoopTab().PanelTypeClicked(c.chosen), c.shown);
    EXPECT_EQ(Column("QX7391 Database").AsTextOr(""), c.stored);
    ASSERT_EQ(MessageTexts().size(), shown + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(MessageTexts().back(), "Cannot change Panel type to QZ1190 while any Loop above Loop 4 is installed!");
    }
    Exec("DELETE FROM [QX7391 Loop Data] WHERE [Loop ID] > 2");
  }
}

}  // namespace
