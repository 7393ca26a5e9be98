#include "shell/sys_data_window.h"

#include "shell/device_window_refresh.h"
#include "sysdata/sys_data.h"

namespace pgmedit {

QWidget* MakeSysDataWindow(Session& session, WindowHost& host, MainWindow& main) {
  return MakeSysData(session, host, main, [&session, &host] { RefreshDeviceWindows(session, host); });
}

}  // namespace pgmedit
