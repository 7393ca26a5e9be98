#pragma once
#include <QWidget>

#include "session/session.h"

namespace pgmedit {

// The system-data window of the node being edited, until the system-data editor takes its place
// in main.cpp's factories: a window that names the node.
QWidget* MakeSysDataPlaceholder(const Session& session);

}  // namespace pgmedit
