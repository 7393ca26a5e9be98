#include <prolarch/platform/scaled_clock.h>

#include <algorithm>
#include <cmath>

namespace {
MonotonicClock::Duration Scaled(MonotonicClock::Duration span, double factor) {
  return MonotonicClock::Duration(static_cast<MonotonicClock::Duration::rep>(std::llround(span.count() * factor)));
}
}  // namespace

ScaledClock::ScaledClock(double scale) : scale_(scale), steady_(SystemMonotonicClock()), start_(steady_.Now()) {}

MonotonicClock::Duration ScaledClock::Now() { return Scaled(steady_.Now() - start_, scale_); }

MonotonicClock::Duration ScaledClock::RealSpan(Duration span) {
  if (span <= Duration::zero()) return Duration::zero();
  return std::max(Duration(1), Scaled(span, 1.0 / scale_));
}

MonotonicClock::Duration ScaledClock::ClockSpan(Duration real) { return Scaled(real, scale_); }

void ScaledClock::SleepFor(Duration span) { steady_.SleepFor(RealSpan(span)); }
