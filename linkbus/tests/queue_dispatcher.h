#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include <prolarch/linkbus/linkbus_mgr.h>

// Runs posted work on the thread that pumps, like the caller's event loop.
class QueueDispatcher final : public LINKBUS_DISPATCHER {
public:
  void Post(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
  }

  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_until(lock, end, [&] { return !tasks_.empty(); })) return done();
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
    return true;
  }

  void PumpPending() {
    PumpUntil([&] {
      std::lock_guard lock(mutex_);
      return tasks_.empty();
    }, std::chrono::milliseconds(0));
  }

  size_t Pending() {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

  // Waits, without running anything, until some work was posted.
  bool WaitForPosted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [&] { return !tasks_.empty(); });
  }

private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};
