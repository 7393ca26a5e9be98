#include "host/window_host.h"

namespace pgmedit {
namespace {

// The edit windows in the order the end of an edit closes them.
std::vector<WindowId> EditWindows() {
  std::vector<WindowId> order;
  for (int16_t tag = 1; tag <= kLastPointTag; ++tag) order.push_back(WindowId::Point(tag));
  order.push_back(WindowId::Point(kZonesTag));
  for (EditorWindow window : {EditorWindow::SysData, EditorWindow::frmPrint, EditorWindow::Checks, EditorWindow::frmAssoc})
    order.push_back(WindowId::Of(window));
  return order;
}

}  // namespace

bool WindowHost::CloseEditWindows(UnsavedValues unsaved) {
  bool all = true;
  for (const WindowId& id : EditWindows()) {
    if (!IsOpen(id)) continue;
    if (auto* holder = FindAs<UnsavedValuesHolder>(id); holder && unsaved == UnsavedValues::Dropped)
      holder->DropUnsavedValues();
    if (!Close(id)) all = false;
  }
  return all;
}

UnsavedCheck WindowHost::CheckUnsavedValues() {
  for (const WindowId& id : EditWindows()) {
    auto* holder = FindAs<UnsavedValuesHolder>(id);
    if (!holder || holder->CheckUnsavedValues() == UnsavedCheck::Accepted) continue;
    Open(id);  // an open window comes forward
    return UnsavedCheck::Refused;
  }
  return UnsavedCheck::Accepted;
}

}  // namespace pgmedit
