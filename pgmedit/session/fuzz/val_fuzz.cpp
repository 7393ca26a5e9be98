// Arbitrary texts to the editor's Val and its 16-bit rounding: Val is never "not a number", and
// a value that rounds lies within a half of its 16-bit result.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "session/basic_semantics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const double value = pgmedit::basic::Val(std::string_view(reinterpret_cast<const char*>(data), size));
  if (std::isnan(value)) std::abort();
  const std::optional<int16_t> rounded = pgmedit::basic::RoundToInt16(value);
  if (rounded && std::fabs(value - *rounded) > 0.5) std::abort();
  return 0;
}
