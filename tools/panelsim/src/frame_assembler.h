#pragma once
// Cuts the master's byte stream into frames: a frame ends when it reaches the length that its
// first bytes imply, or when the line stays idle for the gap. Bytes that begin no master
// frame end as soon as a byte comes that could begin one.

#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "panelsim/frames.h"

namespace panelsim {

using Clock = std::chrono::steady_clock;

struct ReceivedFrame {
  Bytes bytes;
  Clock::time_point firstByte;
  Clock::time_point lastByte;
};

class FrameAssembler {
 public:
  explicit FrameAssembler(Clock::duration idleGap);

  // Bytes that arrived at `now`; returns the frames they complete, in order. A partial frame
  // left over from before an idle gap is returned first, as a frame of its own.
  std::vector<ReceivedFrame> add(std::span<const uint8_t> bytes, Clock::time_point now);

  // The partial frame, once the line has been idle for the gap.
  std::optional<ReceivedFrame> endByIdleGap(Clock::time_point now);

  // When the partial frame will end by the idle gap; nullopt when nothing is pending.
  std::optional<Clock::time_point> idleDeadline() const;

 private:
  ReceivedFrame takePartial();

  Clock::duration gap_;
  ReceivedFrame partial_;
};

}  // namespace panelsim
