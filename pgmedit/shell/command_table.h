#pragma once
#include <optional>
#include <span>

#include "host/window_id.h"
#include "session/command.h"
#include "session/menu_state.h"

// The main window's menu entries: one row per Command, in menu order, with its object name, its
// caption, the menu that holds it and the rule by which the main menu rules enable it. The main
// window builds its menus from it and runs each item's handler by the same Command.
namespace pgmedit {

enum class EntryKind {
  Menu,       // a menu of the menu bar, or a submenu
  Item,       // an item that runs a command
  Separator,  // a line between items
};

enum class EnableRule {
  AsState,            // as the commands leave it in the MenuState
  WhileWindowClosed,  // as the commands leave it, and disabled while `window` is open (View items)
  PointCommand,       // enabled while the point window in use offers `point` (Edit and context items)
};

struct CommandEntry {
  Command command;
  const char* name;     // the object name
  const char* caption;  // empty for a separator
  EntryKind kind;
  std::optional<Command> menu;  // the menu that holds the entry; none for a menu of the menu bar
  EnableRule rule = EnableRule::AsState;
  WindowId window{};                         // for WhileWindowClosed
  PointCommand point = PointCommand::Copy;  // for PointCommand
};

// Every entry, indexed by its Command.
std::span<const CommandEntry, kCommandCount> CommandTable();
const CommandEntry& EntryOf(Command command);

}  // namespace pgmedit
