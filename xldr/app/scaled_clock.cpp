#include "scaled_clock.h"

#include <cmath>

namespace {
MonotonicClock::Duration Scaled(MonotonicClock::Duration span, double factor) {
  return MonotonicClock::Duration(static_cast<MonotonicClock::Duration::rep>(std::llround(span.count() * factor)));
}
}  // namespace

SCALED_CLOCK::SCALED_CLOCK(double scale) : scale_(scale), steady_(SystemMonotonicClock()), start_(steady_.Now()) {}

MonotonicClock::Duration SCALED_CLOCK::Now() { return Scaled(steady_.Now() - start_, scale_); }

MonotonicClock::Duration SCALED_CLOCK::RealSpan(Duration span) { return Scaled(span, 1.0 / scale_); }

void SCALED_CLOCK::SleepFor(Duration span) { steady_.SleepFor(RealSpan(span)); }
