#include "shell/what_the_database_holds.h"

namespace pgmedit {

DatabaseHeld WhatTheDatabaseHolds(DatabaseFileRules& files, DatabaseSlot& main) {
  if (!main.IsOpen()) return DatabaseHeld::None;
  return files.NodeList(main, "Data1: ").empty() ? DatabaseHeld::WithoutNodes : DatabaseHeld::WithNodes;
}

}  // namespace pgmedit
