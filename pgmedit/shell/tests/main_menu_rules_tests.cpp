#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "shell/main_menu_rules.h"

namespace {

using pgmedit::EditorWindow;
using pgmedit::MainMenuRules;
using pgmedit::MenuView;
using pgmedit::PointCommand;
using pgmedit::WindowId;

std::vector<size_t> Buttons(const MenuView& view) {
  std::vector<size_t> on;
  for (size_t index = 0; index < view.buttons.size(); ++index)
    if (view.buttons[index]) on.push_back(index);
  return on;
}

class MainMenuRulesTest : public SessionTest {
protected:
  MainMenuRules rules_{session_};
};

TEST_F(MainMenuRulesTest, AnEditShowsItsMenusAndItsEndGivesTheDatabaseMenuBack) {
  rules_.AddNodeMenu();
  rules_.StartEdit();
  MenuView view = rules_.View(host_);
  for (const char* menu : {"Menu_edit", "Menu_Tools", "Menu_View"}) EXPECT_TRUE(view.shown[menu]) << menu;
  EXPECT_FALSE(view.shown["Menu_Main_Node"]);
  EXPECT_EQ(Buttons(view), (std::vector<size_t>{15, 16, 17}));

  // The point window in use offers its commands: the Edit items, the context items, buttons 9 to 14.
  session_.Menus.pointCommands[static_cast<size_t>(PointCommand::Paste)] = true;
  session_.Menus.pointCommands[static_cast<size_t>(PointCommand::FindReverse)] = true;
  view = rules_.View(host_);
  EXPECT_EQ(Buttons(view), (std::vector<size_t>{10, 14, 15, 16, 17}));
  EXPECT_TRUE(view.enabled["Menu_Edit_Paste"]);
  EXPECT_TRUE(view.enabled["Menu_PopUp_FindAssRev"]);
  EXPECT_FALSE(view.enabled["Menu_Edit_Copy"]);

  rules_.EndEdit();
  view = rules_.View(host_);
  for (const char* menu : {"Menu_edit", "Menu_Tools", "Menu_View"}) EXPECT_FALSE(view.shown[menu]) << menu;
  EXPECT_TRUE(view.shown["Menu_Main_Node"]);
  EXPECT_EQ(Buttons(view), (std::vector<size_t>{0, 1, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(view.enabled["Menu_Edit_Paste"]);
}

TEST_F(MainMenuRulesTest, TheViewItemOfAnOpenWindowIsDisabled) {
  rules_.StartEdit();
  session_.Menus.loopItemsShown.set(3);
  session_.Menus.loopItemsEnabled.set(3);
  session_.Menus.loopItemsShown.set(13);
  session_.Menus.loopItemsEnabled.set(13);
  host_.Open(WindowId::Of(EditorWindow::SysData));
  host_.Open(WindowId::Point(13));
  MenuView view = rules_.View(host_);
  EXPECT_FALSE(view.enabled["Menu_System"]);
  EXPECT_TRUE(view.enabled["Menu_Zone"]);
  EXPECT_TRUE(view.shown["Menu_Device_3"] && view.enabled["Menu_Device_3"]);
  EXPECT_TRUE(view.shown["Menu_Device_13"]);
  EXPECT_FALSE(view.enabled["Menu_Device_13"]);
  EXPECT_FALSE(view.shown["Menu_Device_4"]);

  host_.CloseEditWindows();
  view = rules_.View(host_);
  EXPECT_TRUE(view.enabled["Menu_System"]);
  EXPECT_TRUE(view.enabled["Menu_Device_13"]);
  rules_.ResetDeviceMenus();
  view = rules_.View(host_);
  EXPECT_FALSE(view.shown["Menu_Device_3"] || view.enabled["Menu_Device_3"]);
}

}  // namespace
