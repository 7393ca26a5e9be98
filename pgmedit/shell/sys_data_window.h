#pragma once
#include <QWidget>

#include "session/session.h"

class QAction;

namespace pgmedit {

// The system-data window of the node being edited, until the system-data editor takes its place
// in main.cpp's factories: a window that names the node and, like the editor's, keeps View >
// System disabled while it is open.
QWidget* MakeSysDataPlaceholder(const Session& session, QAction* viewItem);

}  // namespace pgmedit
