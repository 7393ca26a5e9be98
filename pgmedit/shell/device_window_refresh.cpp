#include "shell/device_window_refresh.h"

#include "host/edit_windows.h"

namespace pgmedit {

void RefreshDeviceWindows(const Session& session, const WindowHost& host) {
  for (const int16_t tag : session.Edit.PointWindows.OpenTags()) {
    auto* window = host.FindAs<PointWindowRefresh>(WindowId::Point(tag));
    if (!window) continue;
    window->RefreshGrid();
    window->RefreshEditPanel();
  }
}

}  // namespace pgmedit
