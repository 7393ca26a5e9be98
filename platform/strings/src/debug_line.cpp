#include <prolarch/platform/debug_line.h>

#include <cstdarg>
#include <cstdio>

#include <prolarch/platform/debug_window.h>

namespace prolarch {

void DebugLine(const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  DEBUG_WINDOW::AddToWindow(line);
}

}  // namespace prolarch
