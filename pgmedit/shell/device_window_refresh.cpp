#include "shell/device_window_refresh.h"

#include "host/edit_windows.h"

namespace pgmedit {

void RefreshDeviceWindows(const NodeEdit& edit, const WindowHost& host) {
  for (const int16_t tag : edit.PointWindows.OpenTags()) {
    auto* window = host.FindAs<PointWindowRefresh>(WindowId::Point(tag));
    if (!window) continue;
    window->RefreshGrid();
    window->RefreshEditPanel();
  }
}

}  // namespace pgmedit
