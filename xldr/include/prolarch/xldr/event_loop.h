#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include <prolarch/platform/monotonic_clock.h>

// What the transfer core needs of the program's event loop: its clock, posted work and
// repeating timers. Everything the loop runs, it runs on its one thread, in order, so the
// core needs no locks. The program hosts the core on its own loop; tests and tools use
// ManualEventLoop.
class XldrEventLoop {
public:
  using Task = std::function<void()>;

  virtual ~XldrEventLoop() = default;

  // The clock that every deadline and timer of the core reads.
  virtual MonotonicClock& Clock() = 0;
  // Runs `task` later on the loop's thread, after the work posted before it.
  virtual void Post(Task task) = 0;
  // Starts, or starts again, timer `id`: `onTick` runs every `period` until StopTimer.
  // Ticks missed while the loop was busy come as one.
  virtual void StartTimer(uint32_t id, std::chrono::milliseconds period, Task onTick) = 0;
  virtual void StopTimer(uint32_t id) = 0;
};
