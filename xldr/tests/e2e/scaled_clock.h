#pragma once
#include <algorithm>
#include <chrono>
#include <thread>

#include <prolarch/platform/monotonic_clock.h>

// The steady clock run `speedUp` times faster, so that an end-to-end transfer with its
// protocol's seconds-long waits ends in a fraction of the time.
class ScaledClock final : public MonotonicClock {
public:
  explicit ScaledClock(double speedUp) : speedUp_(speedUp), origin_(std::chrono::steady_clock::now()) {}

  Duration Now() override {
    return std::chrono::duration_cast<Duration>((std::chrono::steady_clock::now() - origin_) * speedUp_);
  }
  // Never zero for a span that is not: the event loop takes a zero span for a fake clock.
  Duration RealSpan(Duration span) override {
    if (span <= Duration::zero()) return Duration::zero();
    return std::max(Duration(1), std::chrono::duration_cast<Duration>(span / speedUp_));
  }
  void SleepFor(Duration span) override { std::this_thread::sleep_for(RealSpan(span)); }

  double SpeedUp() const { return speedUp_; }

private:
  double speedUp_;
  std::chrono::steady_clock::time_point origin_;
};
