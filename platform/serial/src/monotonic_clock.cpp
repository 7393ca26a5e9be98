#include <prolarch/platform/monotonic_clock.h>

#include <thread>

namespace {
class SteadyMonotonicClock final : public MonotonicClock {
public:
  Duration Now() override { return std::chrono::steady_clock::now().time_since_epoch(); }
  Duration RealSpan(Duration span) override { return span; }
  Duration ClockSpan(Duration real) override { return real; }
  void SleepFor(Duration span) override { std::this_thread::sleep_for(span); }
};
}  // namespace

MonotonicClock& SystemMonotonicClock() {
  static SteadyMonotonicClock clock;
  return clock;
}
