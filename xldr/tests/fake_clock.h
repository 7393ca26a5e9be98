#pragma once
#include <chrono>

#include <prolarch/platform/monotonic_clock.h>

// A clock that moves only when told: waits on it pass at once.
class FakeClock final : public MonotonicClock {
public:
  Duration Now() override { return now; }
  Duration RealSpan(Duration) override { return Duration::zero(); }
  void SleepFor(Duration span) override { now += span; }

  Duration now = std::chrono::hours(1);
};

inline int64_t Milliseconds(MonotonicClock::Duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}
