#pragma once

namespace ledgerio {

// Formats one developer line (printf style, cut at 255 characters) into the debug window.
void DebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ledgerio
