#include "host/window_host.h"

namespace pgmedit {

bool WindowHost::CloseEditWindows(UnsavedValues unsaved) {
  std::vector<WindowId> order;
  for (int16_t tag = 1; tag <= kLastPointTag; ++tag) order.push_back(WindowId::Point(tag));
  order.push_back(WindowId::Point(kZonesTag));
  for (EditorWindow window : {EditorWindow::SysData, EditorWindow::frmPrint, EditorWindow::Checks, EditorWindow::frmAssoc})
    order.push_back(WindowId::Of(window));
  bool all = true;
  for (const WindowId& id : order) {
    if (!IsOpen(id)) continue;
    if (auto* holder = FindAs<UnsavedValuesHolder>(id); holder && unsaved == UnsavedValues::Dropped)
      holder->DropUnsavedValues();
    if (!Close(id)) all = false;
  }
  return all;
}

}  // namespace pgmedit
