#pragma once
#include "host/window_host.h"
#include "session/session.h"

namespace pgmedit {

// RefreshDeviceWindows: every open point window, in the order of its slot, shows its grid again
// from the database and then its edit panel. Nothing happens without an open point window.
void RefreshDeviceWindows(const NodeEdit& edit, const WindowHost& host);

}  // namespace pgmedit
