#include "shell/main_menu_rules.h"

#include "session/install_detection.h"

namespace pgmedit {
namespace {

constexpr const char* kNodeItems[] = {"Menu_Main_Edit", "Menu_Main_Compare", "Menu_Main_Copy", "Menu_Main_Delete"};
constexpr const char* kEditItems[kPointCommands] = {"Menu_Edit_Copy",  "Menu_Edit_Paste",      "Menu_Edit_Error",
                                                    "Menu_Edit_Edit",  "Menu_Edit_FindAssFwd", "Menu_Edit_FindAssRev"};
constexpr const char* kPopUpItems[kPointCommands] = {"Menu_PopUp_Copy", "Menu_PopUp_Paste",      "Menu_PopUp_Error",
                                                     "Menu_PopUp_Edit", "Menu_PopUp_FindAssFwd", "Menu_PopUp_FindAssRev"};
constexpr size_t kFirstPointButton = 9;
constexpr size_t kFirstToolsButton = 15;

void SetButtons(std::bitset<MenuState::kButtons>& buttons, size_t first, size_t last, bool enabled) {
  for (size_t index = first; index <= last; ++index) buttons[index] = enabled;
}

}  // namespace

void MainMenuRules::Start() {
  state_.currentRelease = XldrInstalledIn(session_.XLDR3_0Path);
  state_.olderRelease = XldrInstalledIn(session_.XLDRPath);
  state_.buttons[2] = state_.currentRelease;
  state_.buttons[3] = state_.olderRelease;
}

void MainMenuRules::EnableInstalledReleaseButtons() {
  if (XldrInstalledIn(session_.XLDR3_0Path)) state_.buttons[2] = true;
  if (XldrInstalledIn(session_.XLDRPath)) state_.buttons[3] = true;
}

void MainMenuRules::NoDatabaseMenu() {
  state_.databaseMenu = true;
  state_.nodeItems = false;
  state_.newNodeItem = false;
  state_.saveAsItem = false;
  SetButtons(state_.buttons, 4, 9, false);
}

void MainMenuRules::NoNodeMenu() {
  state_.databaseMenu = true;
  state_.nodeItems = false;
  state_.newNodeItem = true;
  state_.saveAsItem = true;
  SetButtons(state_.buttons, 2, 9, false);
  state_.buttons[6] = true;
  SetButtons(state_.buttons, 0, 1, true);
}

void MainMenuRules::AddNodeMenu() {
  state_.databaseMenu = true;
  state_.nodeItems = true;
  state_.newNodeItem = true;
  state_.saveAsItem = true;
  SetButtons(state_.buttons, 4, 8, true);
  EnableInstalledReleaseButtons();
}

void MainMenuRules::MenuResetNoDB() {
  state_.nodeItems = false;
  state_.newNodeItem = false;
}

void MainMenuRules::HideMainNodeToolButtons() { SetButtons(state_.buttons, 0, 8, false); }

void MainMenuRules::ShowMainNodeToolButtons() {
  SetButtons(state_.buttons, 0, 1, true);
  SetButtons(state_.buttons, 4, 8, true);
  EnableInstalledReleaseButtons();
}

void MainMenuRules::ShowDatabaseMenu(bool shown) { state_.databaseMenu = shown; }

void MainMenuRules::ShowNodeItems() {
  state_.nodeItems = true;
  state_.newNodeItem = true;
}

void MainMenuRules::NewDatabaseItems() {
  state_.nodeItems = false;
  state_.newNodeItem = true;
}

void MainMenuRules::StartEdit() {
  state_.editing = true;
  state_.edited = true;
  state_.databaseMenu = false;
  SetButtons(state_.buttons, 0, 8, false);
}

void MainMenuRules::EndEdit() {
  state_.editing = false;
  state_.databaseMenu = true;
  SetButtons(state_.buttons, 0, 1, true);
  SetButtons(state_.buttons, 4, 8, true);
  EnableInstalledReleaseButtons();
  state_.pointCommands = {};
  ResetDeviceMenus();
}

void MainMenuRules::ResetDeviceMenus() {
  state_.loopItemsShown.reset();
  state_.loopItemsEnabled.reset();
}

MenuView MainMenuRules::View(const WindowHost& host) const {
  MenuView view;
  view.shown["Menu_Main_Node"] = state_.databaseMenu;
  for (const char* item : kNodeItems) view.shown[item] = state_.nodeItems;
  view.shown["Menu_Main_New"] = state_.newNodeItem;
  view.shown["Menu_Main_SaveAs"] = state_.saveAsItem;
  view.shown["Menu_Main_XlDr"] = state_.currentRelease;
  view.shown["Menu_Main_Pre3_0XlDr"] = state_.olderRelease;
  for (const char* menu : {"Menu_edit", "Menu_Tools", "Menu_View"}) view.shown[menu] = state_.editing;

  for (size_t command = 0; command < kPointCommands; ++command) {
    view.enabled[kEditItems[command]] = state_.pointCommands[command];
    view.enabled[kPopUpItems[command]] = state_.pointCommands[command];
  }
  // The View item of an open window is disabled; System stays disabled until a first edit.
  view.enabled["Menu_System"] = state_.edited && !host.IsOpen(WindowId::Of(EditorWindow::SysData));
  view.enabled["Menu_Zone"] = !host.IsOpen(WindowId::Point(kZonesTag));
  for (int16_t tag = 1; tag <= kLastPointTag; ++tag) {
    const std::string item = "Menu_Device_" + std::to_string(tag);
    view.shown[item] = state_.loopItemsShown[static_cast<size_t>(tag)];
    view.enabled[item] = state_.loopItemsEnabled[static_cast<size_t>(tag)] && !host.IsOpen(WindowId::Point(tag));
  }

  view.buttons = state_.buttons;
  for (size_t command = 0; command < kPointCommands; ++command)
    view.buttons[kFirstPointButton + command] = state_.editing && state_.pointCommands[command];
  SetButtons(view.buttons, kFirstToolsButton, MenuState::kButtons - 1, state_.editing);
  return view;
}

}  // namespace pgmedit
