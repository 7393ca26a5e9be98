#include "frame_assembler.h"

namespace panelsim {

namespace {

bool startsAFrame(std::span<const uint8_t> head) {
  return masterFrameLength(head.first(1)).has_value();
}

}  // namespace

FrameAssembler::FrameAssembler(Clock::duration idleGap) : gap_(idleGap) {}

std::vector<ReceivedFrame> FrameAssembler::add(std::span<const uint8_t> bytes,
                                               Clock::time_point now) {
  std::vector<ReceivedFrame> frames;
  if (auto stale = endByIdleGap(now)) frames.push_back(std::move(*stale));
  for (uint8_t b : bytes) {
    // Bytes that begin no master frame are cut off as soon as one could begin, so that noise
    // does not swallow the frame after it.
    const uint8_t single[] = {b};
    if (!partial_.bytes.empty() && !startsAFrame(partial_.bytes) && startsAFrame(single)) {
      frames.push_back(takePartial());
    }
    if (partial_.bytes.empty()) partial_.firstByte = now;
    partial_.bytes.push_back(b);
    partial_.lastByte = now;
    const std::optional<size_t> length = masterFrameLength(partial_.bytes);
    if (length && *length != 0 && partial_.bytes.size() >= *length) {
      frames.push_back(takePartial());
    }
  }
  return frames;
}

std::optional<ReceivedFrame> FrameAssembler::endByIdleGap(Clock::time_point now) {
  const std::optional<Clock::time_point> deadline = idleDeadline();
  if (!deadline || now < *deadline) return std::nullopt;
  return takePartial();
}

std::optional<Clock::time_point> FrameAssembler::idleDeadline() const {
  if (partial_.bytes.empty()) return std::nullopt;
  return partial_.lastByte + gap_;
}

ReceivedFrame FrameAssembler::takePartial() {
  ReceivedFrame frame = std::move(partial_);
  partial_ = ReceivedFrame{};
  return frame;
}

}  // namespace panelsim
