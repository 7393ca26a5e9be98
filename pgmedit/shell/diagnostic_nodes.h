#pragma once
#include <cstdint>

namespace pgmedit {

// True (-1) when the open database holds diagnostics data of any node; False without a database,
// or when its query cannot be run.
int16_t HasDiagnosticNodes();

}  // namespace pgmedit
