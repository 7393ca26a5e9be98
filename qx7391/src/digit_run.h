#pragma once
#include <cstddef>
#include <cstdint>

namespace qx7391 {

// A run of decimal digits read from a text. Long runs are read whole but their value stops
// at a ceiling, so that it falls outside every range the grammars allow instead of wrapping.
struct DigitRun {
  int32_t value = 0;
  size_t digits = 0;
};

inline constexpr int32_t kNumberCeiling = 999999999;

// Reads up to `maxDigits` digits at `cursor` and moves past them.
inline DigitRun ReadDigitRun(const char*& cursor, int32_t ceiling = kNumberCeiling, size_t maxDigits = SIZE_MAX) {
  DigitRun run;
  for (; run.digits < maxDigits && *cursor >= '0' && *cursor <= '9'; ++cursor, ++run.digits) {
    int32_t digit = *cursor - '0';
    run.value = run.value > (ceiling - digit) / 10 ? ceiling : run.value * 10 + digit;
  }
  return run;
}

}  // namespace qx7391
