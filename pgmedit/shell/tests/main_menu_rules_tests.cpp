#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "shell/main_menu_rules.h"

namespace {

using pgmedit::Command;
using pgmedit::EditorWindow;
using pgmedit::MainMenuRules;
using pgmedit::MenuView;
using pgmedit::PointCommand;
using pgmedit::ItemState;
using pgmedit::WindowId;

std::vector<size_t> Buttons(const MenuView& view) {
  std::vector<size_t> on;
  for (size_t index = 0; index < view.buttons.size(); ++index)
    if (view.buttons[index]) on.push_back(index);
  return on;
}

constexpr Command kEditingMenus[] = {Command::Menu_edit, Command::Menu_Tools, Command::Menu_View};

class MainMenuRulesTest : public SessionTest {
protected:
  MainMenuRules rules_{session_.Shell};
};

TEST_F(MainMenuRulesTest, AnEditShowsItsMenusAndItsEndGivesTheDatabaseMenuBack) {
  rules_.AddNodeMenu();
  rules_.StartEdit();
  MenuView view = rules_.View(host_);
  for (Command menu : kEditingMenus) EXPECT_TRUE(view[menu].shown) << static_cast<int>(menu);
  EXPECT_FALSE(view[Command::Menu_Main_Node].shown);
  EXPECT_EQ(Buttons(view), (std::vector<size_t>{15, 16, 17}));

  // The point window in use offers its commands: the Edit items, the context items, buttons 9 to 14.
  pgmedit::PointCommandStates commands{};
  commands[static_cast<size_t>(PointCommand::Paste)] = true;
  commands[static_cast<size_t>(PointCommand::FindReverse)] = true;
  rules_.SetPointCommands(commands);
  view = rules_.View(host_);
  EXPECT_EQ(Buttons(view), (std::vector<size_t>{10, 14, 15, 16, 17}));
  EXPECT_TRUE(view[Command::Menu_Edit_Paste].enabled);
  EXPECT_TRUE(view[Command::Menu_PopUp_FindAssRev].enabled);
  EXPECT_FALSE(view[Command::Menu_Edit_Copy].enabled);

  rules_.EndEdit();
  view = rules_.View(host_);
  for (Command menu : kEditingMenus) EXPECT_FALSE(view[menu].shown) << static_cast<int>(menu);
  EXPECT_TRUE(view[Command::Menu_Main_Node].shown);
  EXPECT_EQ(Buttons(view), (std::vector<size_t>{0, 1, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(view[Command::Menu_Edit_Paste].enabled);
}

TEST_F(MainMenuRulesTest, TheViewItemOfAnOpenWindowIsDisabled) {
  rules_.StartEdit();
  rules_.ShowLoopItems(3, true);
  host_.Open(WindowId::Of(EditorWindow::SysData));
  host_.Open(WindowId::Point(13));
  MenuView view = rules_.View(host_);
  EXPECT_FALSE(view[Command::Menu_System].enabled);
  EXPECT_TRUE(view[Command::Menu_Zone].enabled);
  EXPECT_EQ(view[Command::Menu_Device_3], (ItemState{.shown = true, .enabled = true}));
  EXPECT_EQ(view[Command::Menu_Device_13], (ItemState{.shown = true, .enabled = false}));
  EXPECT_FALSE(view[Command::Menu_Device_4].shown);

  host_.CloseEditWindows(pgmedit::UnsavedValues::Written);
  view = rules_.View(host_);
  EXPECT_TRUE(view[Command::Menu_System].enabled);
  EXPECT_TRUE(view[Command::Menu_Device_13].enabled);
  rules_.ResetDeviceMenus();
  view = rules_.View(host_);
  EXPECT_EQ(view[Command::Menu_Device_3], (ItemState{.shown = false, .enabled = false}));
}

}  // namespace
