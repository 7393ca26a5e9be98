#pragma once
#include <prolarch/platform/ui.h>

#include "host/window_host.h"
#include "session/session.h"

namespace pgmedit {

// The About box's way into the diagnostics viewer (LoadDiagnostics): the viewer opens afresh on
// the open database with the nodes that have diagnostics, in the query's order; the About box
// closes. Without diagnostics the user is told and the About box stays.
void ShowDiagnostics(OpenDatabases& databases, WindowHost& host, prolarch::ui::Services& ui);

}  // namespace pgmedit
