#pragma once
#include <array>
#include <bitset>

#include "session/command.h"

// What the main window's menus and toolbar offer, as the commands leave it. The main window's menu
// rules (shell/main_menu_rules.h) hold it and are its one writer; the main window only draws it.
namespace pgmedit {

// The point commands that the point window in use enables by its selected row: Copy, Paste, View
// Errors, Edit Point, Find Forward and Find Reverse Associations (the Edit items, the context
// items and the toolbar buttons 9 to 14).
enum class PointCommand { Copy, Paste, Errors, Edit, FindForward, FindReverse };
inline constexpr size_t kPointCommands = 6;
using PointCommandStates = std::array<bool, kPointCommands>;

// The toolbar's buttons, left to right, each by the command it runs.
inline constexpr size_t kToolbarButtons = 18;
inline constexpr std::array<Command, kToolbarButtons> kToolbarCommands = {
    Command::Menu_Main_OpenDB,   Command::Menu_Main_NewDB,   Command::Menu_Main_XlDr,
    Command::Menu_Main_Pre3_0XlDr, Command::Menu_Main_Edit,  Command::Menu_Main_Copy,
    Command::Menu_Main_New,      Command::Menu_Main_Compare, Command::Menu_Main_Delete,
    Command::Menu_Edit_Copy,     Command::Menu_Edit_Paste,   Command::Menu_Edit_Error,
    Command::Menu_Edit_Edit,     Command::Menu_Edit_FindAssFwd, Command::Menu_Edit_FindAssRev,
    Command::Menu_Check,         Command::Menu_Report,       Command::Menu_CopyLoop};

// The place of a command's button on the toolbar; kToolbarButtons for a command without one.
constexpr size_t ToolbarIndex(Command command) {
  for (size_t index = 0; index < kToolbarButtons; ++index)
    if (kToolbarCommands[index] == command) return index;
  return kToolbarButtons;
}

struct ItemState {
  bool shown = true;
  bool enabled = true;
  friend bool operator==(const ItemState&, const ItemState&) = default;
};

// Every menu entry as it stands at start-up with nothing installed.
constexpr std::array<ItemState, kCommandCount> DesignItemStates() {
  std::array<ItemState, kCommandCount> items{};
  const auto hide = [&items](Command command) { items[IndexOf(command)].shown = false; };
  const auto disable = [&items](Command command) { items[IndexOf(command)].enabled = false; };
  for (Command command : {Command::Menu_Main_Edit, Command::Menu_Main_Compare, Command::Menu_Main_New,
                          Command::Menu_Main_Copy, Command::Menu_Main_Delete, Command::Menu_Seperator,
                          Command::Menu_Main_SaveAs, Command::Menu_Main_XlDr, Command::Menu_Main_Pre3_0XlDr,
                          Command::Menu_PopUp, Command::Menu_edit, Command::Menu_Tools, Command::Menu_View})
    hide(command);
  for (int16_t tag = 1; tag <= 20; ++tag) hide(LoopItem(tag));
  for (Command command : {Command::Menu_PopUp_Copy, Command::Menu_PopUp_Paste, Command::Menu_PopUp_Error,
                          Command::Menu_PopUp_Edit, Command::Menu_PopUp_FindAssFwd, Command::Menu_PopUp_FindAssRev,
                          Command::Menu_Edit_Copy, Command::Menu_Edit_Paste, Command::Menu_Edit_Error,
                          Command::Menu_Edit_Edit, Command::Menu_Edit_FindAssFwd, Command::Menu_Edit_FindAssRev,
                          Command::Menu_System})
    disable(command);
  return items;
}

struct MenuState {
  ItemState& operator[](Command command) { return items[IndexOf(command)]; }
  const ItemState& operator[](Command command) const { return items[IndexOf(command)]; }

  // Each menu entry by its command. The View items of open windows and the point commands' items
  // are drawn as the main menu rules decide from this, the host and pointCommands.
  std::array<ItemState, kCommandCount> items = DesignItemStates();
  // The enabled toolbar buttons of the database, the releases and the nodes (by ToolbarIndex, Open
  // and New Database at start-up); the point commands' and the tools' follow the edit.
  std::bitset<kToolbarButtons> buttons = std::bitset<kToolbarButtons>(0b11);
  bool editing = false;  // a node is being edited: the Edit, Tools and View menus
  PointCommandStates pointCommands{};
};

}  // namespace pgmedit
