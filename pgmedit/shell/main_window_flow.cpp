#include "shell/main_window_flow.h"

namespace pgmedit {

DatabaseHeld HeldDatabase(DatabaseFileRules& files, DatabaseSlot& main) {
  if (!main.IsOpen()) return DatabaseHeld::None;
  return files.NodeList(main, "Data1: ").empty() ? DatabaseHeld::WithoutNodes : DatabaseHeld::WithNodes;
}

}  // namespace pgmedit
