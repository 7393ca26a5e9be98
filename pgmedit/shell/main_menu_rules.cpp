#include "shell/main_menu_rules.h"

#include "session/install_detection.h"
#include "shell/command_table.h"

namespace pgmedit {
namespace {

constexpr Command kNodeItems[] = {Command::Menu_Main_Edit, Command::Menu_Main_Compare, Command::Menu_Main_Copy,
                                  Command::Menu_Main_Delete};
constexpr Command kEditingMenus[] = {Command::Menu_edit, Command::Menu_Tools, Command::Menu_View};
constexpr size_t kFirstPointButton = 9;
constexpr size_t kFirstToolsButton = 15;

void SetButtons(std::bitset<MenuState::kButtons>& buttons, size_t first, size_t last, bool enabled) {
  for (size_t index = first; index <= last; ++index) buttons[index] = enabled;
}

}  // namespace

void MainMenuRules::Start() {
  state_[Command::Menu_Main_XlDr].shown = XldrInstalledIn(session_.XLDR3_0Path);
  state_[Command::Menu_Main_Pre3_0XlDr].shown = XldrInstalledIn(session_.XLDRPath);
  state_.buttons[2] = state_[Command::Menu_Main_XlDr].shown;
  state_.buttons[3] = state_[Command::Menu_Main_Pre3_0XlDr].shown;
}

void MainMenuRules::EnableInstalledReleaseButtons() {
  if (XldrInstalledIn(session_.XLDR3_0Path)) state_.buttons[2] = true;
  if (XldrInstalledIn(session_.XLDRPath)) state_.buttons[3] = true;
}

void MainMenuRules::SetNodeItemsShown(bool shown) {
  for (Command item : kNodeItems) state_[item].shown = shown;
}

void MainMenuRules::NoDatabaseMenu() {
  state_[Command::Menu_Main_Node].shown = true;
  SetNodeItemsShown(false);
  state_[Command::Menu_Main_New].shown = false;
  state_[Command::Menu_Main_SaveAs].shown = false;
  SetButtons(state_.buttons, 4, 9, false);
}

void MainMenuRules::NoNodeMenu() {
  state_[Command::Menu_Main_Node].shown = true;
  SetNodeItemsShown(false);
  state_[Command::Menu_Main_New].shown = true;
  state_[Command::Menu_Main_SaveAs].shown = true;
  SetButtons(state_.buttons, 2, 9, false);
  state_.buttons[6] = true;
  SetButtons(state_.buttons, 0, 1, true);
}

void MainMenuRules::AddNodeMenu() {
  state_[Command::Menu_Main_Node].shown = true;
  SetNodeItemsShown(true);
  state_[Command::Menu_Main_New].shown = true;
  state_[Command::Menu_Main_SaveAs].shown = true;
  SetButtons(state_.buttons, 4, 8, true);
  EnableInstalledReleaseButtons();
}

void MainMenuRules::MenuResetNoDB() {
  SetNodeItemsShown(false);
  state_[Command::Menu_Main_New].shown = false;
}

void MainMenuRules::HideMainNodeToolButtons() { SetButtons(state_.buttons, 0, 8, false); }

void MainMenuRules::ShowMainNodeToolButtons() {
  SetButtons(state_.buttons, 0, 1, true);
  SetButtons(state_.buttons, 4, 8, true);
  EnableInstalledReleaseButtons();
}

void MainMenuRules::ShowDatabaseMenu(bool shown) { state_[Command::Menu_Main_Node].shown = shown; }

void MainMenuRules::ShowNodeItems() {
  SetNodeItemsShown(true);
  state_[Command::Menu_Main_New].shown = true;
}

void MainMenuRules::NewDatabaseItems() {
  SetNodeItemsShown(false);
  state_[Command::Menu_Main_New].shown = true;
}

void MainMenuRules::StartEdit() {
  state_.editing = true;
  for (Command menu : kEditingMenus) state_[menu].shown = true;
  state_[Command::Menu_System].enabled = true;  // from the first edit on
  state_[Command::Menu_Main_Node].shown = false;
  SetButtons(state_.buttons, 0, 8, false);
}

void MainMenuRules::EndEdit() {
  state_.editing = false;
  for (Command menu : kEditingMenus) state_[menu].shown = false;
  state_[Command::Menu_Main_Node].shown = true;
  SetButtons(state_.buttons, 0, 1, true);
  SetButtons(state_.buttons, 4, 8, true);
  EnableInstalledReleaseButtons();
  state_.pointCommands = {};
  ResetDeviceMenus();
}

void MainMenuRules::ResetDeviceMenus() {
  for (int16_t tag = 1; tag <= kLastPointTag; ++tag) state_[LoopItem(tag)] = {.shown = false, .enabled = false};
}

MenuView MainMenuRules::View(const WindowHost& host) const {
  MenuView view{.items = state_.items, .buttons = state_.buttons};
  for (const CommandEntry& entry : CommandTable()) {
    ItemState& item = view.items[IndexOf(entry.command)];
    switch (entry.rule) {
      case EnableRule::AsState:
        break;
      case EnableRule::WhileWindowClosed:
        item.enabled = item.enabled && !host.IsOpen(entry.window);
        break;
      case EnableRule::PointCommand:
        item.enabled = state_.pointCommands[static_cast<size_t>(entry.point)];
        break;
    }
  }
  // The comparison window reports on the databases it compared: none is chosen while it is open.
  if (host.IsOpen(WindowId::Of(EditorWindow::frmComp))) view.items[IndexOf(Command::Menu_Main_Node)].shown = false;
  for (size_t command = 0; command < kPointCommands; ++command)
    view.buttons[kFirstPointButton + command] = state_.editing && state_.pointCommands[command];
  SetButtons(view.buttons, kFirstToolsButton, MenuState::kButtons - 1, state_.editing);
  return view;
}

}  // namespace pgmedit
