#pragma once
#include <QWidget>

#include "host/main_window.h"
#include "host/window_host.h"
#include "session/session.h"

namespace pgmedit {

// The system-data window of the node being edited, with the shell's refresh of the point windows;
// null when the node has no system-data row. The factory that main.cpp registers with the host.
QWidget* MakeSysDataWindow(Session& session, WindowHost& host, MainWindow& main);

}  // namespace pgmedit
