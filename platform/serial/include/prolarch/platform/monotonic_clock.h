#pragma once
#include <chrono>

// The time source of every time-out and timer. Tests hand in a fake clock so that protocol
// time-outs pass without waiting; a scaled clock lets an end-to-end run go faster.
class MonotonicClock {
public:
  using Duration = std::chrono::nanoseconds;

  virtual ~MonotonicClock() = default;

  // Time on this clock since an arbitrary fixed point.
  virtual Duration Now() = 0;
  // The real time that passes while `span` passes on this clock: what a blocking wait
  // (poll) must be given to last until a deadline on this clock.
  virtual Duration RealSpan(Duration span) = 0;
  // The span of this clock that passes while `real` of real time does: what an allowance for
  // the host (a port's hand-over, a thread kept from running) comes to on this clock. Zero on
  // a clock that moves only when told, whose host never keeps anything waiting.
  virtual Duration ClockSpan(Duration real) = 0;
  // Lets `span` of this clock's time pass.
  virtual void SleepFor(Duration span) = 0;
};

// The process's steady clock; lives for the whole process.
MonotonicClock& SystemMonotonicClock();
