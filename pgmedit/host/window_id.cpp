#include "host/window_id.h"

#include <array>

namespace pgmedit {

std::string WindowName(const WindowId& id) {
  static constexpr std::array<const char*, 10> kNames = {"Menu",    "SysData",        "Device",   "Checks",  "frmAssoc",
                                                         "frmPrint", "frmComp",       "frmDiagnostics", "frmCLoop",
                                                         "frmHelpA"};
  const std::string name = kNames.at(static_cast<size_t>(id.window));
  return id.window == EditorWindow::Device ? name + " " + std::to_string(id.tag) : name;
}

}  // namespace pgmedit
