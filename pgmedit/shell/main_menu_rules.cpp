#include "shell/main_menu_rules.h"

#include <span>

#include "session/install_detection.h"
#include "shell/command_table.h"

namespace pgmedit {
namespace {

constexpr Command kNodeItems[] = {Command::Menu_Main_Edit, Command::Menu_Main_Compare, Command::Menu_Main_Copy,
                                  Command::Menu_Main_Delete};
constexpr Command kEditingMenus[] = {Command::Menu_edit, Command::Menu_Tools, Command::Menu_View};

// The toolbar's groups, each button by its command.
constexpr Command kDatabaseButtons[] = {Command::Menu_Main_OpenDB, Command::Menu_Main_NewDB};
constexpr Command kReleaseButtons[] = {Command::Menu_Main_XlDr, Command::Menu_Main_Pre3_0XlDr};
constexpr Command kNodeButtons[] = {Command::Menu_Main_Edit, Command::Menu_Main_Copy, Command::Menu_Main_New,
                                    Command::Menu_Main_Compare, Command::Menu_Main_Delete};
constexpr Command kToolsButtons[] = {Command::Menu_Check, Command::Menu_Report, Command::Menu_CopyLoop};
// The point commands' buttons, in the order of PointCommand.
constexpr Command kPointButtons[kPointCommands] = {Command::Menu_Edit_Copy,  Command::Menu_Edit_Paste,
                                                   Command::Menu_Edit_Error, Command::Menu_Edit_Edit,
                                                   Command::Menu_Edit_FindAssFwd, Command::Menu_Edit_FindAssRev};

void SetButtons(std::bitset<kToolbarButtons>& buttons, std::span<const Command> group, bool enabled) {
  for (Command command : group) buttons.set(ToolbarIndex(command), enabled);
}

}  // namespace

void MainMenuRules::Changed() const {
  if (onChange_) onChange_();
}

void MainMenuRules::Start() {
  state_[Command::Menu_Main_XlDr].shown = XldrInstalledIn(shell_.XLDR3_0Path);
  state_[Command::Menu_Main_Pre3_0XlDr].shown = XldrInstalledIn(shell_.XLDRPath);
  for (Command release : kReleaseButtons) state_.buttons.set(ToolbarIndex(release), state_[release].shown);
  Changed();
}

void MainMenuRules::EnableInstalledReleaseButtons() {
  if (XldrInstalledIn(shell_.XLDR3_0Path)) state_.buttons.set(ToolbarIndex(Command::Menu_Main_XlDr));
  if (XldrInstalledIn(shell_.XLDRPath)) state_.buttons.set(ToolbarIndex(Command::Menu_Main_Pre3_0XlDr));
}

void MainMenuRules::SetNodeItemsShown(bool shown) {
  for (Command item : kNodeItems) state_[item].shown = shown;
}

void MainMenuRules::SetHeldItems(DatabaseHeld held) {
  state_[Command::Menu_Main_Node].shown = true;
  SetNodeItemsShown(held == DatabaseHeld::WithNodes);
  state_[Command::Menu_Main_New].shown = held != DatabaseHeld::None;
  state_[Command::Menu_Main_SaveAs].shown = held != DatabaseHeld::None;
  SetButtons(state_.buttons, kNodeButtons, held == DatabaseHeld::WithNodes);
  switch (held) {
    case DatabaseHeld::None: break;  // the database and release buttons as they were
    case DatabaseHeld::WithoutNodes:
      SetButtons(state_.buttons, kReleaseButtons, false);
      state_.buttons.set(ToolbarIndex(Command::Menu_Main_New));
      SetButtons(state_.buttons, kDatabaseButtons, true);
      break;
    case DatabaseHeld::WithNodes: EnableInstalledReleaseButtons(); break;
  }
}

void MainMenuRules::NoDatabaseMenu() {
  SetHeldItems(DatabaseHeld::None);
  Changed();
}

void MainMenuRules::NoNodeMenu() {
  SetHeldItems(DatabaseHeld::WithoutNodes);
  Changed();
}

void MainMenuRules::AddNodeMenu() {
  SetHeldItems(DatabaseHeld::WithNodes);
  Changed();
}

void MainMenuRules::DatabaseMenu(DatabaseHeld held) {
  SetHeldItems(held);
  SetButtons(state_.buttons, kDatabaseButtons, true);
  Changed();
}

void MainMenuRules::MenuResetNoDB() {
  SetNodeItemsShown(false);
  state_[Command::Menu_Main_New].shown = false;
  Changed();
}

void MainMenuRules::HideMainNodeToolButtons() {
  SetButtons(state_.buttons, kDatabaseButtons, false);
  SetButtons(state_.buttons, kReleaseButtons, false);
  SetButtons(state_.buttons, kNodeButtons, false);
  Changed();
}

void MainMenuRules::ShowMainNodeToolButtons() {
  SetButtons(state_.buttons, kDatabaseButtons, true);
  SetButtons(state_.buttons, kNodeButtons, true);
  EnableInstalledReleaseButtons();
  Changed();
}

void MainMenuRules::ShowDatabaseMenu(bool shown) {
  state_[Command::Menu_Main_Node].shown = shown;
  Changed();
}

void MainMenuRules::ShowNodeItems() {
  SetNodeItemsShown(true);
  state_[Command::Menu_Main_New].shown = true;
  Changed();
}

void MainMenuRules::NewDatabaseItems() {
  SetNodeItemsShown(false);
  state_[Command::Menu_Main_New].shown = true;
  Changed();
}

void MainMenuRules::StartEdit() {
  state_.editing = true;
  for (Command menu : kEditingMenus) state_[menu].shown = true;
  state_[Command::Menu_System].enabled = true;  // from the first edit on
  state_[Command::Menu_Main_Node].shown = false;
  SetButtons(state_.buttons, kDatabaseButtons, false);
  SetButtons(state_.buttons, kReleaseButtons, false);
  SetButtons(state_.buttons, kNodeButtons, false);
  Changed();
}

void MainMenuRules::EndEdit() {
  state_.editing = false;
  for (Command menu : kEditingMenus) state_[menu].shown = false;
  state_[Command::Menu_Main_Node].shown = true;
  SetButtons(state_.buttons, kDatabaseButtons, true);
  SetButtons(state_.buttons, kNodeButtons, true);
  EnableInstalledReleaseButtons();
  state_.pointCommands = {};
  ResetDeviceMenus();
}

void MainMenuRules::ResetDeviceMenus() {
  for (int16_t tag = 1; tag <= kLastPointTag; ++tag) state_[LoopItem(tag)] = {.shown = false, .enabled = false};
  Changed();
}

void MainMenuRules::ShowLoopItems(int16_t loop, bool installed) {
  for (const int16_t tag : {loop, static_cast<int16_t>(loop + 10)}) {
    ItemState& item = state_[LoopItem(tag)];
    item.shown = installed;
    if (installed) item.enabled = true;
  }
  Changed();
}

void MainMenuRules::SetPointCommands(const PointCommandStates& commands) {
  state_.pointCommands = commands;
  Changed();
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
    view.buttons.set(ToolbarIndex(kPointButtons[command]), state_.editing && state_.pointCommands[command]);
  SetButtons(view.buttons, kToolsButtons, state_.editing);
  return view;
}

}  // namespace pgmedit
