#pragma once
#include <prolarch/export.h>

namespace prolarch {

// Formats one developer line (printf style, cut at 255 characters) into the debug window.
PROLARCH_EXPORT void DebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace prolarch
