#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

#include "host/menu_offers.h"
#include "host/window_host.h"
#include "session/menu_state.h"
#include "session/session.h"

// The main window's menu and toolbar states and their one writer: the operations that the commands
// call to switch between them (named as the main window's), the loop items and point commands that
// the other windows offer through the main window, and what the main window draws for a state.
// Plain rules; the main window draws the view when told of a change.
namespace pgmedit {

// What the open database holds, for the menus that offer its commands.
enum class DatabaseHeld { None, WithoutNodes, WithNodes };

// What the main window shows: each menu entry by its command, and the enabled toolbar buttons (in
// the toolbar's order, kToolbarCommands).
struct MenuView {
  const ItemState& operator[](Command command) const { return items[IndexOf(command)]; }

  std::array<ItemState, kCommandCount> items;
  std::bitset<kToolbarButtons> buttons;
};

class MainMenuRules final : public MenuOffers {
public:
  // The main window's state gives the install folders of the upload/download program.
  explicit MainMenuRules(const ShellState& shell) : shell_(shell) {}
  MainMenuRules(const MainMenuRules&) = delete;
  MainMenuRules& operator=(const MainMenuRules&) = delete;

  // Told after each change of the state.
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  // Start-up: each release of the upload/download program whose program file is found in its
  // install folder shows its menu item and enables its button.
  void Start();
  // No database open: Database menu shown, node items and Save As hidden, the node buttons off
  // (the database and release buttons as they were).
  void NoDatabaseMenu();
  // A database open without a node to work on: New Node and Save As; the database buttons and New
  // Node's.
  void NoNodeMenu();
  // A database open with nodes: every node item and Save As; the node buttons, and a release's
  // button only where its program file is there.
  void AddNodeMenu();
  // The menus of the database held, whatever the state before: those of NoDatabaseMenu,
  // NoNodeMenu or AddNodeMenu, with the database buttons on. A command that ends with the node
  // and database dialog closed leaves them so.
  void DatabaseMenu(DatabaseHeld held);
  // Hides the five node items; nothing else.
  void MenuResetNoDB();
  // The node and database dialog's commands: the database, release and node buttons off, and on
  // again.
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
  // A loop's View items (its detectors, tag `loop`, and its modules, tag `loop` + 10): shown and
  // enabled while the loop is installed, hidden when it is not.
  void ShowLoopItems(int16_t loop, bool installed) override;
  // The point commands that the point window in use enables by its selected row.
  void SetPointCommands(const PointCommandStates& commands) override;

  bool Editing() const { return state_.editing; }
  MenuView View(const WindowHost& host) const;

private:
  void EnableInstalledReleaseButtons();
  // The Database menu's items and the node and release buttons of NoDatabaseMenu, NoNodeMenu or
  // AddNodeMenu; the caller tells of the change.
  void SetHeldItems(DatabaseHeld held);
  // Edit Node, Compare, Copy Node and Delete Node.
  void SetNodeItemsShown(bool shown);
  void Changed() const;

  MenuState state_;
  const ShellState& shell_;
  std::function<void()> onChange_;
};

}  // namespace pgmedit
