#pragma once
#include <prolarch/platform/monotonic_clock.h>

// The steady clock run `scale` times faster than the wall clock, so that a run against the
// panel simulator passes the protocol's seconds-long waits in a fraction of their time.
// Scale 1 is the steady clock itself.
class ScaledClock final : public MonotonicClock {
public:
  explicit ScaledClock(double scale);

  Duration Now() override;
  // Never zero for a span that is not: a zero real span means a fake clock to the event loops.
  Duration RealSpan(Duration span) override;
  Duration ClockSpan(Duration real) override;
  void SleepFor(Duration span) override;

private:
  double scale_;
  MonotonicClock& steady_;
  Duration start_;
};
