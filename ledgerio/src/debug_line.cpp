#include "debug_line.h"

#include <prolarch/platform/debug_window.h>

#include <cstdarg>
#include <cstdio>

namespace ledgerio {

void DebugLine(const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  DEBUG_WINDOW::AddToWindow(line);
}

}  // namespace ledgerio
