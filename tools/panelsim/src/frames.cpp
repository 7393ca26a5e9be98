#include "panelsim/frames.h"

#include <algorithm>

namespace panelsim {

namespace {

// Frame lengths, checksum included, of the master's messages whose length the function code
// fixes. The system request (two lengths) and the CCBE programming message (a length byte)
// are judged in masterFrameLength.
struct FixedLength {
  uint8_t code;
  uint8_t length;
};
constexpr FixedLength kFixedLengths[] = {
    {0x20, 8},   {0x21, 44}, {0x22, 111}, {0x23, 44}, {0x24, 28},  {0x33, 9},
    {0x34, 139}, {0x40, 7},  {0x41, 10},  {0x43, 10}, {0x44, 6},   {0x60, 6},
    {0x61, 4},
};

constexpr uint8_t kCcbeProgram = 0x25;
constexpr size_t kCcbeLengthIndex = 5;

}  // namespace

uint8_t additiveChecksum(std::span<const uint8_t> bytes) {
  uint8_t sum = 0;
  for (uint8_t b : bytes) sum = static_cast<uint8_t>(sum + b);
  return sum;
}

Bytes appendChecksum(Bytes message) {
  const uint8_t sum = additiveChecksum(message);
  message.push_back(sum);
  return message;
}

bool checksumHolds(std::span<const uint8_t> frame) {
  if (frame.empty()) return false;
  return additiveChecksum(frame.first(frame.size() - 1)) == frame.back();
}

bool isPoll(std::span<const uint8_t> frame) {
  return std::ranges::equal(frame, kPoll);
}

std::optional<size_t> masterFrameLength(std::span<const uint8_t> head) {
  if (head.empty()) return 0;
  if (head[0] == kPoll[0]) return kPoll.size();
  if (head[0] != kMessageLead) return std::nullopt;
  if (head.size() < 2) return 0;
  const uint8_t code = head[1];
  if (code == kSystemRequest) {
    // 40 42 with its checksum 82, or 40 42 01 and a checksum.
    if (head.size() < 3) return 0;
    return head[2] == additiveChecksum(head.first(2)) ? 3 : 4;
  }
  if (code == kCcbeProgram) {
    if (head.size() <= kCcbeLengthIndex) return 0;
    return kCcbeLengthIndex + 1 + head[kCcbeLengthIndex] + 1;
  }
  for (const FixedLength& f : kFixedLengths) {
    if (f.code == code) return f.length;
  }
  return std::nullopt;
}

}  // namespace panelsim
