#pragma once
#include <QWidget>

#include "host/window_host.h"
#include "session/session.h"

namespace pgmedit {

// The windows of later subsystems until their own take their place in main.cpp's factories: each
// names itself and offers the main window what the real one will (host/edit_windows.h), doing
// nothing more. The point window (Device), the copy-loop dialog
// (frmCLoop), the report window (frmPrint), the comparison window (frmComp), which names the
// comparison it is shown, the diagnostics viewer (frmDiagnostics), which lists the
// nodes it is given, and About (frmHelpA), whose button leads to the diagnostics viewer.
QWidget* MakePlaceholderWindow(const WindowId& id, Session& session, WindowHost& host);

}  // namespace pgmedit
