#include "checks/window_surroundings.h"

#include "host/edit_windows.h"

namespace pgmedit::checks {

void WindowSurroundings::RefreshDeviceWindows() {
  for (int16_t tag : edit_.PointWindows.OpenTags()) host_.Refresh(WindowId::Point(tag));
}

void WindowSurroundings::RefreshSysDataAnnunciators() {
  if (auto* sysData = host_.FindAs<ProgramCheckReader>(WindowId::Of(EditorWindow::SysData)))
    sysData->ShowProgramCheckResults();
}

}  // namespace pgmedit::checks
