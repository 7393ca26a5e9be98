#pragma once
#include <optional>
#include <string>

#include "database/database_file_rules.h"
#include "shell/status_line.h"

// The database flow's window as a main-window command runs the flow: the status line shows at
// once; the menus the flow leaves are kept for the command, which sets them once, after the node
// and database dialog has closed.
namespace pgmedit {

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

}  // namespace pgmedit
