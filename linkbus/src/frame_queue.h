#pragma once
#include <deque>
#include <mutex>

#include <prolarch/kvn_message.h>

namespace linkbus {

// A first-in first-out queue of frames shared by the caller's thread and the comms thread.
// Records are copied in and out whole; the lock is held only for that.
class FrameQueue {
public:
  void Push(const KVN_MESSAGE& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
  }

  bool TryPop(KVN_MESSAGE& record) {
    std::lock_guard lock(mutex_);
    if (records_.empty()) return false;
    record = records_.front();
    records_.pop_front();
    return true;
  }

  // The length of the oldest record's frame; 0 when the queue is empty.
  size_t FrontLength() {
    std::lock_guard lock(mutex_);
    return records_.empty() ? 0 : records_.front().length;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
  }

private:
  std::mutex mutex_;
  std::deque<KVN_MESSAGE> records_;
};

}  // namespace linkbus
