#include "frame.h"

#include <algorithm>
#include <cstdio>

namespace linkbus {

namespace {
constexpr uint8_t kMemoryBlockReply = 0x34;
constexpr uint8_t kDownloadStatusReply = 0x35;

bool StartsWith(const uint8_t* frame, size_t length, const std::array<uint8_t, 3>& pattern) {
  return length >= pattern.size() && std::equal(pattern.begin(), pattern.end(), frame);
}
}  // namespace

uint8_t AdditiveChecksum(const uint8_t* bytes, size_t count) {
  uint8_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  return sum;
}

uint16_t NextSequence(std::atomic<uint16_t>& counter) {
  uint16_t current = counter.load();
  uint16_t next;
  do {
    next = static_cast<uint16_t>(current + 1);
    if (next == 0) next = 1;
  } while (!counter.compare_exchange_weak(current, next));
  return next;
}

bool EncodeRequest(const USER_DATA& message, int32_t expectReply, KVN_MESSAGE& record) {
  record = KVN_MESSAGE{};
  unsigned int length = 0;
  if (!message.Encode(record.data, kMaxEncodedLength, &length) || length == 0 || length > kMaxEncodedLength) {
    return false;
  }
  const uint8_t checksum = AdditiveChecksum(record.data, length);
  record.data[length] = checksum;
  record.length = length + 1;
  record.checksumAndReplyFlag = uint32_t{checksum} << 8 | (static_cast<uint32_t>(expectReply) & 0xFF);
  return true;
}

ReplyKind ClassifyReply(const uint8_t* frame, size_t length) {
  if (length < kShortestAnswer) return ReplyKind::Noise;
  if (StartsWith(frame, length, kAcknowledge)) {
    return length == kAcknowledge.size() ? ReplyKind::Acknowledge : ReplyKind::Damaged;
  }
  if (StartsWith(frame, length, kControlReply)) {
    return length == kControlReply.size() ? ReplyKind::ControlReply : ReplyKind::Damaged;
  }
  if (frame[0] != kMessageStart || length > KVN_MESSAGE::kDataSize) return ReplyKind::Damaged;
  return AdditiveChecksum(frame, length - 1) == frame[length - 1] ? ReplyKind::Data : ReplyKind::Damaged;
}

EchoMatch MatchEcho(const uint8_t* sent, size_t sentLength, size_t from, const uint8_t* read, size_t readLength) {
  const EchoMatch none{0, from};
  if (sent == nullptr || from >= sentLength) return none;
  size_t at = from;
  size_t lost = 0;
  size_t matched = 0;
  for (; matched < readLength; ++matched) {
    const uint8_t* const last = sent + std::min(sentLength, at + kEchoLostBytes - lost + 1);
    const uint8_t* const found = std::find(sent + at, last, read[matched]);
    if (found == last) break;
    lost += static_cast<size_t>(found - (sent + at));
    at = static_cast<size_t>(found - sent) + 1;
  }
  if (matched == readLength) return {matched, at};
  // Something else follows. The echo comes ahead of anything else the line carries, so what it
  // still lacks of the frame was lost, if that is no more than it may lose; more, and the head
  // that matched was the beginning of something else. So was a match of less than the bytes
  // the echo may lose: an answer may begin like a short frame.
  if (sentLength - at > kEchoLostBytes - lost || at < kEchoLostBytes) return none;
  return {matched, sentLength};
}

size_t RebuildShortRead(const uint8_t* read, size_t length, uint8_t memoryType, uint8_t bank, uint8_t* out) {
  // The tail of the reply survives whole: of a memory block its page, half, 128 data bytes
  // and checksum; of a download status its five bytes and checksum.
  const auto beginsWith = [&](uint8_t code) { return read[0] == kMessageStart && read[1] == code; };
  size_t head;
  size_t tail;
  if ((length == 134 || length == 133) && !beginsWith(kMemoryBlockReply)) {
    out[0] = kMessageStart;
    out[1] = kMemoryBlockReply;
    out[2] = memoryType;
    out[3] = bank;
    head = 4;
    tail = 131;
  } else if ((length == 7 || length == 6) && !beginsWith(kDownloadStatusReply)) {
    out[0] = kMessageStart;
    out[1] = kDownloadStatusReply;
    head = 2;
    tail = 6;
  } else {
    return 0;
  }
  std::copy(read + (length - tail), read + length, out + head);
  return head + tail;
}

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  text.reserve(count * 3);
  for (size_t i = 0; i < count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", bytes[i]);
    text += hex;
  }
  return text;
}

}  // namespace linkbus
