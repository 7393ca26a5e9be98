#pragma once
#include <functional>
#include <optional>
#include <string>

#include "database/database_file_rules.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"

// The database flow's window as a main-window command runs the flow: the status line shows at
// once; the menus the flow leaves are kept for the command, which sets them once, after the node
// and database dialog has closed.
namespace pgmedit {

// The main window's status line.
using StatusLine = std::function<void(const std::string&)>;

class MainWindowFlow final : public DatabaseFlowWindow {
public:
  explicit MainWindowFlow(StatusLine setNote) : setNote_(std::move(setNote)) {}

  void SetNote(const std::string& text) override { setNote_(text); }
  void ShowMenus(DatabaseMenus menus) override { menus_ = menus; }

  // The menus the flow left last; none when it left none.
  std::optional<DatabaseMenus> Menus() const { return menus_; }

private:
  StatusLine setNote_;
  std::optional<DatabaseMenus> menus_;
};

// What the open database holds as its node list now stands; none when no database is open. A
// node list that cannot be read is told to the user and counts as empty.
DatabaseHeld HeldDatabase(DatabaseFileRules& files, DatabaseSlot& main);

}  // namespace pgmedit
