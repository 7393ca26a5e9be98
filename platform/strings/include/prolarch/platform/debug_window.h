#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <prolarch/export.h>

// Developer diagnostics. Silent by default, written to stderr when PROLARCH_DEBUG is set,
// and handed to a capture function while a test holds one.
class PROLARCH_EXPORT DEBUG_WINDOW {
public:
  // The variants with numbers fill the format's integer places (%d, %u, %X with an optional
  // zero flag and width) in order; any other conversion is copied as it stands.
  static void AddToWindow(const char* text);
  static void AddToWindow(const char* format, int32_t a);
  static void AddToWindow(const char* format, int32_t a, int32_t b, int32_t c);
  static void AddToWindow(const char* format, int32_t a, int32_t b, int32_t c, int32_t d);
  // A line shown only at `level` or above; kept like any other line here.
  static void AddToWindowFiltered(uint32_t level, const char* text);

  using Capture = std::function<void(const std::string&)>;
  // Sends every following line to `capture` (an empty function ends the capture).
  static void SetCapture(Capture capture);
};
