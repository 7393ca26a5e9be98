#pragma once
#include <cstdarg>
#include <cstdio>

#include <prolarch/platform/debug_window.h>

namespace qx7391 {

// One developer line of the image's loaders and savers, printf style, cut at 255 characters.
__attribute__((format(printf, 1, 2))) inline void ImageDebugLine(const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  DEBUG_WINDOW::AddToWindow(line);
}

}  // namespace qx7391
