#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "pseudo_terminal.h"

// The panel's end of the line, played on the master side of a pseudo-terminal: it splits
// what arrives into frames, keeps them, and answers each as the script says, no sooner than a
// real line would have carried the frame whole.
class ScriptedPeer {
public:
  using Bytes = std::vector<uint8_t>;
  // The answer to one frame; empty for silence.
  using Script = std::function<Bytes(const Bytes& frame)>;

  // Each byte takes `byteTime` on the line (2400 baud, 10 bits); `delay` passes between the
  // frame's end and its answer, as on the real line.
  static constexpr std::chrono::nanoseconds kByteTimeAt2400{1'000'000'000LL * 10 / 2400};
  ScriptedPeer(PseudoTerminal& pty, Script script, std::chrono::milliseconds delay = std::chrono::milliseconds(15),
               std::chrono::nanoseconds byteTime = kByteTimeAt2400);
  ~ScriptedPeer();

  std::vector<Bytes> Frames() const;
  size_t Count(const Bytes& frame) const;
  // Waits until at least `count` frames equal to `frame` arrived.
  bool WaitFor(const Bytes& frame, size_t count, std::chrono::milliseconds timeout) const;

private:
  void Run();
  void Keep(const Bytes& frame);

  PseudoTerminal& pty_;
  Script script_;
  std::chrono::milliseconds delay_;
  std::chrono::nanoseconds byteTime_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<Bytes> frames_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
