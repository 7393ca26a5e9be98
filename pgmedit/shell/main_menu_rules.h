#pragma once
#include <array>
#include <bitset>

#include "host/window_host.h"
#include "session/menu_state.h"
#include "session/session.h"

// The main window's menu and toolbar states: the operations that the commands call to switch
// between them (named as the main window's), and what the main window draws for a state. Plain
// rules over the session; the main window only draws the view.
namespace pgmedit {

// What the main window shows: each menu entry by its command, and the enabled toolbar buttons.
struct MenuView {
  const ItemState& operator[](Command command) const { return items[IndexOf(command)]; }

  std::array<ItemState, kCommandCount> items;
  std::bitset<MenuState::kButtons> buttons;
};

class MainMenuRules {
public:
  explicit MainMenuRules(Session& session) : state_(session.Menus), session_(session) {}

  // Start-up: each release of the upload/download program whose program file is found in its
  // install folder shows its menu item and enables its button.
  void Start();
  // No database open: Database menu shown, node items and Save As hidden, buttons 4 to 9 off
  // (0 to 3 as they were).
  void NoDatabaseMenu();
  // A database open without a node to work on: New Node and Save As; buttons 0, 1 and 6.
  void NoNodeMenu();
  // A database open with nodes: every node item and Save As; buttons 2 to 8, 2 and 3 only for a
  // release whose program file is there.
  void AddNodeMenu();
  // Hides the five node items; nothing else.
  void MenuResetNoDB();
  // The node and database dialog's commands: buttons 0 to 8 off, and on again.
  void HideMainNodeToolButtons();
  void ShowMainNodeToolButtons();
  // The Database menu hidden while the node and database dialog is up, and shown again.
  void ShowDatabaseMenu(bool shown);
  // A database picked in the dialog: the five node items shown.
  void ShowNodeItems();
  // A new database: New Node shown, the other four node items hidden.
  void NewDatabaseItems();
  // The start and the completed end of a node edit.
  void StartEdit();
  void EndEdit();
  // Hides and disables the twenty loop items of the View menu.
  void ResetDeviceMenus();

  bool Editing() const { return state_.editing; }
  MenuView View(const WindowHost& host) const;

private:
  void EnableInstalledReleaseButtons();
  // Edit Node, Compare, Copy Node and Delete Node.
  void SetNodeItemsShown(bool shown);

  MenuState& state_;
  const Session& session_;
};

}  // namespace pgmedit
