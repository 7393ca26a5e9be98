#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/xldr/event_loop.h>

// An event loop that runs when asked, on the thread that asks: posted work first, in order,
// then due timers. Work may be posted from any thread (the link posts its callbacks here).
// On a clock whose time passes only when told to (a test's fake clock), waiting advances it.
class ManualEventLoop final : public XldrEventLoop, public LINKBUS_DISPATCHER {
public:
  explicit ManualEventLoop(MonotonicClock& clock) : clock_(clock) {}

  MonotonicClock& Clock() override { return clock_; }
  void Post(Task task) override;
  void StartTimer(uint32_t id, std::chrono::milliseconds period, Task onTick) override;
  void StopTimer(uint32_t id) override;

  // Runs work as it comes due until `done` holds (true) or `limit` has passed on the clock
  // (false, unless `done` holds then).
  bool RunUntil(const std::function<bool()>& done, MonotonicClock::Duration limit);
  // Runs for `span` of clock time.
  void RunFor(MonotonicClock::Duration span);
  // Runs the posted work and the timers that are due now, without waiting.
  void RunPending();

  bool TimerRunning(uint32_t id) const;

private:
  struct Timer {
    MonotonicClock::Duration period;
    MonotonicClock::Duration due;
    Task onTick;
  };

  // Runs one posted task or one due timer; false when nothing was due.
  bool RunOne();
  // Waits until `until` on the clock or until work is posted.
  void WaitUntil(MonotonicClock::Duration until);

  MonotonicClock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Task> tasks_;
  std::map<uint32_t, Timer> timers_;
};
