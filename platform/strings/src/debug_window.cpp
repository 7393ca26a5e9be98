#include <prolarch/platform/debug_window.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <mutex>

namespace {
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
DEBUG_WINDOW::Capture& CaptureFunction() {
  static DEBUG_WINDOW::Capture capture;
  return capture;
}

void Emit(const std::string& line) {
  std::lock_guard lock(SinkMutex());
  if (CaptureFunction()) {
    CaptureFunction()(line);
    return;
  }
  static const bool toStderr = std::getenv("PROLARCH_DEBUG") != nullptr;
  if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
}

// Fills only integer places, so a format that asks for a text or a pointer can never
// make the sink read memory it was not given.
std::string FormatIntegers(const char* format, std::initializer_list<int32_t> values) {
  std::string out;
  auto next = values.begin();
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    const char* spec = p + 1;
    const bool zero = *spec == '0';
    if (zero) ++spec;
    int width = 0;
    while (*spec >= '0' && *spec <= '9' && width < 32) width = width * 10 + (*spec++ - '0');
    const char conversion = *spec;
    const bool known = conversion == 'd' || conversion == 'i' || conversion == 'u' ||
                       conversion == 'x' || conversion == 'X';
    if (!known || next == values.end()) {
      out += '%';
      continue;
    }
    const int32_t value = *next++;
    char number[48];
    const char* pattern = conversion == 'u' ? "%*u" : conversion == 'x' ? "%*x" : conversion == 'X' ? "%*X" : "%*d";
    const char* zeroPattern = conversion == 'u' ? "%0*u" : conversion == 'x' ? "%0*x" : conversion == 'X' ? "%0*X" : "%0*d";
    if (conversion == 'd' || conversion == 'i')
      std::snprintf(number, sizeof number, zero ? zeroPattern : pattern, width, value);
    else
      std::snprintf(number, sizeof number, zero ? zeroPattern : pattern, width, static_cast<uint32_t>(value));
    out += number;
    p = spec;
  }
  return out;
}

void EmitFormatted(const char* format, std::initializer_list<int32_t> values) {
  if (format != nullptr) Emit(FormatIntegers(format, values));
}
}  // namespace

void DEBUG_WINDOW::AddToWindow(const char* text) {
  if (text != nullptr) Emit(text);
}
void DEBUG_WINDOW::AddToWindow(const char* format, int32_t a) { EmitFormatted(format, {a}); }
void DEBUG_WINDOW::AddToWindow(const char* format, int32_t a, int32_t b, int32_t c) {
  EmitFormatted(format, {a, b, c});
}
void DEBUG_WINDOW::AddToWindow(const char* format, int32_t a, int32_t b, int32_t c, int32_t d) {
  EmitFormatted(format, {a, b, c, d});
}
void DEBUG_WINDOW::AddToWindowFiltered(uint32_t /*level*/, const char* text) { AddToWindow(text); }

void DEBUG_WINDOW::SetCapture(Capture capture) {
  std::lock_guard lock(SinkMutex());
  CaptureFunction() = std::move(capture);
}
