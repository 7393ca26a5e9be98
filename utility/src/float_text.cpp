#include <prolarch/utility/reg_util.h>

#include <cmath>
#include <cstdio>

void REG_UTIL::FloatToString(float x, char* text) {
  if (text == nullptr) return;
  constexpr int kRoom = 16;  // "-2147483647.999" and its terminator
  // Beyond the 32-bit range the whole part cannot be held; such values and NaN keep a short
  // exponent form rather than overflowing the conversion.
  if (!std::isfinite(x) || std::fabs(x) >= 2147483648.0f) {
    std::snprintf(text, kRoom, "%.3e", static_cast<double>(x));
    return;
  }
  const auto whole = static_cast<int32_t>(x);
  // The float's exact value times 1000 (exact in double), truncated: 1.01f is just below
  // 1.01 and gives 1.009.
  const auto thousandths = static_cast<int64_t>(static_cast<double>(x) * 1000.0);
  const auto fraction = static_cast<int32_t>(x < 0 ? whole * int64_t{1000} - thousandths
                                                   : thousandths - whole * int64_t{1000});
  // The fraction is zero-padded to three digits so that it reads as thousandths.
  std::snprintf(text, kRoom, (x < 0 && x > -1) ? "-%d.%03d" : "%d.%03d", whole, fraction);
}
