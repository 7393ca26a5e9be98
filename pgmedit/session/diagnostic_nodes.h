#pragma once
#include <cstdint>

#include <prolarch/platform/ui.h>

#include "session/session.h"

namespace pgmedit {

// True (-1) when the database of the slot holds diagnostics data of any node; False without a database,
// or when its query cannot be run.
int16_t HasDiagnosticNodes(prolarch::ui::Services& ui, DatabaseSlot& slot);

}  // namespace pgmedit
