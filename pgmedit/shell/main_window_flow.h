#pragma once
#include <functional>
#include <string>

#include "database/database_file_rules.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"

// The database flow's window: the main window's menu states (drawn by the main window after the
// command) and its status line.
namespace pgmedit {

class MainWindowFlow final : public DatabaseFlowWindow {
public:
  MainWindowFlow(MainMenuRules& menus, std::function<void(const std::string&)> setNote)
      : menus_(menus), setNote_(std::move(setNote)) {}

  void SetNote(const std::string& text) override { setNote_(text); }
  void ShowMenus(DatabaseMenus menus) override;

private:
  MainMenuRules& menus_;
  std::function<void(const std::string&)> setNote_;
};

// The node and database dialog closed by the user rather than by a command, or the file work of
// Open, New and Compact Database done: while the caption names a database, the Database menu and
// the node buttons come back. The caller draws the menus.
void RestoreMenusAfterDialog(MainMenuRules& menus, const ShellState& shell);

}  // namespace pgmedit
