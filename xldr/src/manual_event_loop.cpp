#include <prolarch/xldr/manual_event_loop.h>

#include <algorithm>

using Duration = MonotonicClock::Duration;

void ManualEventLoop::Post(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
}

void ManualEventLoop::StartTimer(uint32_t id, std::chrono::milliseconds period, Task onTick) {
  const Duration span = std::max<Duration>(period, std::chrono::milliseconds(1));
  const Duration now = clock_.Now();
  std::lock_guard lock(mutex_);
  timers_[id] = Timer{span, now + span, std::move(onTick)};
}

void ManualEventLoop::StopTimer(uint32_t id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

bool ManualEventLoop::TimerRunning(uint32_t id) const {
  std::lock_guard lock(mutex_);
  return timers_.contains(id);
}

bool ManualEventLoop::RunOne() {
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (!tasks_.empty()) {
      task = std::move(tasks_.front());
      tasks_.pop_front();
    } else {
      const Duration now = clock_.Now();
      auto due = timers_.end();
      for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due <= now && (due == timers_.end() || it->second.due < due->second.due)) due = it;
      }
      if (due == timers_.end()) return false;
      Timer& timer = due->second;
      // The next tick falls on the timer's own beat; ticks missed meanwhile come as this one.
      const auto missed = (now - timer.due) / timer.period;
      timer.due += (missed + 1) * timer.period;
      task = timer.onTick;
    }
  }
  task();
  return true;
}

void ManualEventLoop::WaitUntil(Duration until) {
  const Duration span = until - clock_.Now();
  if (span <= Duration::zero()) return;
  const Duration real = clock_.RealSpan(span);
  if (real <= Duration::zero()) {
    // A clock that moves only when told: nobody else can post, so let the time pass.
    clock_.SleepFor(span);
    return;
  }
  std::unique_lock lock(mutex_);
  posted_.wait_for(lock, real, [&] { return !tasks_.empty(); });
}

bool ManualEventLoop::RunUntil(const std::function<bool()>& done, Duration limit) {
  const Duration end = clock_.Now() + limit;
  while (!done()) {
    if (RunOne()) continue;
    if (clock_.Now() >= end) return done();
    Duration wake = end;
    {
      std::lock_guard lock(mutex_);
      for (const auto& [id, timer] : timers_) wake = std::min(wake, timer.due);
    }
    WaitUntil(wake);
  }
  return true;
}

void ManualEventLoop::RunFor(Duration span) {
  RunUntil([] { return false; }, span);
}

void ManualEventLoop::RunPending() {
  while (RunOne()) {
  }
}
