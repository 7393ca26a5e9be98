#include "scripted_peer.h"

#include <algorithm>

namespace {
const ScriptedPeer::Bytes kPoll = {0xFE, 0xFE, 0xFC};
}

ScriptedPeer::ScriptedPeer(PseudoTerminal& pty, Script script, std::chrono::milliseconds delay,
                           std::chrono::nanoseconds byteTime)
    : pty_(pty), script_(std::move(script)), delay_(delay), byteTime_(byteTime), thread_([this] { Run(); }) {}

ScriptedPeer::~ScriptedPeer() {
  stop_ = true;
  thread_.join();
}

void ScriptedPeer::Run() {
  while (!stop_.load()) {
    const Bytes chunk = pty_.ReceiveSome(std::chrono::milliseconds(5));
    // The link sends one frame per cycle and then waits, so a chunk holds one frame; polls
    // that queued up while we were slow are split off.
    auto begin = chunk.begin();
    while (begin != chunk.end()) {
      const bool poll = chunk.end() - begin >= 3 && std::equal(kPoll.begin(), kPoll.end(), begin);
      const auto end = poll ? begin + 3 : std::search(begin + 1, chunk.end(), kPoll.begin(), kPoll.end());
      const Bytes frame(begin, end);
      begin = end;
      Keep(frame);
      const Bytes answer = script_(frame);
      if (answer.empty()) continue;
      std::this_thread::sleep_for(delay_ + byteTime_ * static_cast<long>(frame.size()));
      pty_.Send(answer);
    }
  }
}

void ScriptedPeer::Keep(const Bytes& frame) {
  {
    std::lock_guard lock(mutex_);
    frames_.push_back(frame);
  }
  arrived_.notify_all();
}

std::vector<ScriptedPeer::Bytes> ScriptedPeer::Frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

size_t ScriptedPeer::Count(const Bytes& frame) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count(frames_.begin(), frames_.end(), frame));
}

bool ScriptedPeer::WaitFor(const Bytes& frame, size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, timeout, [&] {
    return static_cast<size_t>(std::count(frames_.begin(), frames_.end(), frame)) >= count;
  });
}
