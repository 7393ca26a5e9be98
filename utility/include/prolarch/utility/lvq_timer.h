#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/system_time.h>

// A count of 100 ms ticks that keeps growing across the wrap of the 32-bit millisecond tick
// count, and the order of two calendar times.
class PROLARCH_EXPORT LVQ_TIMER {
public:
  LVQ_TIMER() = default;
  LVQ_TIMER(const LVQ_TIMER&) = default;
  LVQ_TIMER& operator=(const LVQ_TIMER&) = default;
  virtual ~LVQ_TIMER();

  // Reads the tick count and adds the ticks since the previous call (the whole count at the
  // first call); returns the accumulated count.
  static uint32_t TimeKeeper();
  // -1, 0 or 1 as a is earlier than, equal to or later than b (the day of the week aside).
  // A null time counts as the earliest.
  static int32_t CompareTime(const SYSTEMTIME* a, const SYSTEMTIME* b);

  // The millisecond tick count, 32 bits wide: the monotonic clock by default. Tests give a
  // fake one; null restores the default.
  using TickSource = uint32_t (*)();
  static void SetTickSource(TickSource source);

  static uint32_t newWindowsTimer;  // the last tick value read, in 100 ms units
  static uint32_t oldWindowsTimer;  // the one before
  static uint32_t secondCounter;    // the accumulated count, in 100 ms units
};
