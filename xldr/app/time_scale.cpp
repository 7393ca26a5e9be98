#include "time_scale.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

double TimeScale() {
  static const double scale = [] {
    const char* text = std::getenv("PROLARCH_TIME_SCALE");
    if (text == nullptr) return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return (end != text && *end == '\0' && std::isfinite(value) && value > 0) ? value : 1.0;
  }();
  return scale;
}

int ScaledInterval(int ms) { return std::max(1, static_cast<int>(std::lround(ms / TimeScale()))); }
