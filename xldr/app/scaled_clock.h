#pragma once
#include <prolarch/platform/monotonic_clock.h>

// The steady clock run `scale` times faster than the wall clock: end-to-end runs pass the
// panel's time-outs in a fraction of their time. Scale 1 is the steady clock itself.
class SCALED_CLOCK final : public MonotonicClock {
public:
  explicit SCALED_CLOCK(double scale);

  Duration Now() override;
  Duration RealSpan(Duration span) override;
  void SleepFor(Duration span) override;

private:
  double scale_;
  MonotonicClock& steady_;
  Duration start_;
};
