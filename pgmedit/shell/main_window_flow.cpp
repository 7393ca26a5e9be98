#include "shell/main_window_flow.h"

#include "identity/program_identity.h"

namespace pgmedit {

void MainWindowFlow::ShowMenus(DatabaseMenus menus) {
  switch (menus) {
    case DatabaseMenus::NoDatabase: menus_.NoDatabaseMenu(); break;
    case DatabaseMenus::WithoutNodes: menus_.NoNodeMenu(); break;
    case DatabaseMenus::WithNodes: menus_.AddNodeMenu(); break;
    case DatabaseMenus::DatabaseMenu: menus_.ShowDatabaseMenu(true); break;
  }
}

void RestoreMenusAfterDialog(MainMenuRules& menus, const ShellState& shell) {
  if (shell.Caption == kPanelCaption) return;
  menus.ShowDatabaseMenu(true);
  menus.ShowMainNodeToolButtons();
}

}  // namespace pgmedit
