#pragma once
#include <chrono>

#include <prolarch/platform/monotonic_clock.h>

// A clock that moves only when told: waits on it pass at once.
class FakeClock final : public MonotonicClock {
public:
  Duration Now() override { return now; }
  Duration RealSpan(Duration) override { return Duration::zero(); }
  Duration ClockSpan(Duration) override { return Duration::zero(); }
  void SleepFor(Duration span) override { now += span; }

  Duration now{};
};
