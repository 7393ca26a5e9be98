#pragma once
#include <array>
#include <bitset>

// What the main window's menus and toolbar offer, as the commands leave it. The commands change it
// through the main window's menu rules (shell/main_menu_rules.h); the main window only draws it.
namespace pgmedit {

// The point commands that the point window in use enables by its selected row: Copy, Paste, View
// Errors, Edit Point, Find Forward and Find Reverse Associations (the Edit items, the context
// items and the toolbar buttons 9 to 14).
enum class PointCommand { Copy, Paste, Errors, Edit, FindForward, FindReverse };
inline constexpr size_t kPointCommands = 6;

struct MenuState {
  static constexpr size_t kButtons = 18;

  bool databaseMenu = true;  // Menu_Main_Node
  bool nodeItems = false;    // Edit Node, Compare, Copy Node, Delete Node
  bool newNodeItem = false;  // New Node
  bool saveAsItem = false;   // Save Database As ...
  bool currentRelease = false;  // Up/DownLoad (3.1): shown from start-up when installed
  bool olderRelease = false;    // Up/DownLoad (2.77)
  // The enabled toolbar buttons 0 to 8; the buttons 9 to 17 follow the edit and the point commands.
  std::bitset<kButtons> buttons = std::bitset<kButtons>(0b11);
  bool editing = false;      // a node is being edited: the Edit, Tools and View menus
  bool edited = false;       // a node edit has started since the program began
  std::array<bool, kPointCommands> pointCommands{};
  // The View menu's loop items (1 to 20): the system-data window shows and enables those of the
  // node's installed loops at each edit; the end of an edit hides and disables them all. The main
  // menu rules disable the item of a window that is open.
  std::bitset<21> loopItemsShown;
  std::bitset<21> loopItemsEnabled = std::bitset<21>().set();
};

}  // namespace pgmedit
