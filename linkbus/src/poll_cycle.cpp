#include "poll_cycle.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace linkbus {

namespace {
constexpr int kWriteTries = 3;
// With manual RTS the converter needs this long to turn the line round for the reply.
constexpr std::chrono::milliseconds kTurnRound{10};
constexpr uint8_t kBlockRequest[2] = {0x40, 0x33};

// The local time as the log shows it, at most 20 characters.
std::string TimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[21];
  if (std::strftime(text, sizeof text, "%X", &local) == 0) text[0] = '\0';
  return text;
}
}  // namespace

PollCycle::PollCycle(LinkPort& port, FrameQueue& transmit, FrameQueue& receive, CycleReports& reports,
                     MonotonicClock& clock, LinkOptions options, const LogSwitches& log,
                     LastBlockRequest& lastRequest)
    : port_(port),
      transmit_(transmit),
      receive_(receive),
      reports_(reports),
      clock_(clock),
      options_(options),
      log_(log),
      lastRequest_(lastRequest) {}

void PollCycle::Run() {
  if (!Send()) return;
  if (options_.manualRts) clock_.SleepFor(kTurnRound);
  Receive();
}

bool PollCycle::SwitchesRts() const {
  return options_.manualRts && options_.hardware == HARDWARE_485_RTS_SWITCHED;
}

void PollCycle::Log(const std::string& line) {
  if (log_.on.load()) reports_.LogLine(line);
}

bool PollCycle::Send() {
  hasMessage_ = transmit_.TryPop(message_);
  sequence_ = hasMessage_ ? message_.sequence : 0;
  replyFlag_ = hasMessage_ ? static_cast<uint8_t>(message_.checksumAndReplyFlag & 0xFF) : 0;
  if (hasMessage_ && message_.length >= 4 && message_.data[0] == kBlockRequest[0] &&
      message_.data[1] == kBlockRequest[1]) {
    lastRequest_ = {message_.data[2], message_.data[3]};
  }
  const uint8_t* frame = hasMessage_ ? message_.data : kPollFrame.data();
  const size_t length = hasMessage_ ? message_.length : kPollFrame.size();
  sent_ = nullptr;
  sentLength_ = 0;

  if (!ReadLateAnswer()) return false;
  for (int attempt = 0; attempt < kWriteTries; ++attempt) {
    port_.PurgeTransmit();
    port_.SetDtr(false);
    if (SwitchesRts()) port_.SetRts(true);
    const SerialIo written = port_.Write(frame, length);
    if (written == SerialIo::Interrupted) return false;
    if (written == SerialIo::Ok) {
      sent_ = frame;
      sentLength_ = length;
      if (hasMessage_ || log_.includeControl.load()) Log(" " + TimeText() + " : TX: " + HexBytes(frame, length));
      return true;
    }
  }
  reports_.PortFailed();
  reports_.Status(sequence_, LINKBUS_STATUS_WRITE_FAILED);
  // The message did not go out: a reply the read below finds (a late one, or noise) must not
  // count as its acknowledge.
  hasMessage_ = false;
  sequence_ = 0;
  replyFlag_ = 0;
  return true;
}

bool PollCycle::ReadLateAnswer() {
  // An answer that came after its cycle's read had ended may still be coming in. Cleared, its
  // rest would be read as this cycle's answer; talked over, it would collide with our frame.
  // So it is read to its end first; a data reply in it is delivered like any other, and an
  // acknowledge is no status of this cycle's frame.
  if (port_.BytesWaiting() == 0) return true;
  uint8_t late[kReadSize];
  size_t length = 0;
  const SerialIo result = port_.Read(late, sizeof late, length);
  if (result == SerialIo::Interrupted) return false;
  // A failing port fails this cycle's own read again, which reports it.
  if (result != SerialIo::Ok || length == 0) return true;
  const ReplyKind kind = ClassifyReply(late, length);
  LogReceived(late, length, kind);
  if (kind == ReplyKind::Data) Deliver(late, length);
  return true;
}

void PollCycle::Receive() {
  if (SwitchesRts()) {
    // Until RTS drops nobody else can speak: what came in is the line's echo of our frame.
    port_.PurgeReceive();
    port_.SetRts(false);
  }
  port_.SetDtr(true);

  uint8_t read[kReadSize];
  size_t length = 0;
  const SerialIo result = ReadAnswer(read, length);
  if (result == SerialIo::Interrupted) return;
  if (result == SerialIo::Failed) {
    reports_.PortFailed();
    Log("READ FAILED: result=0  length=" + std::to_string(length));
    reports_.Status(0, LINKBUS_STATUS_NO_REPLY);
    return;
  }
  if (length == 0) {
    // A message that the panel neither acknowledged nor answered did not arrive, whether or
    // not a reply was asked for.
    if (hasMessage_) reports_.Status(sequence_, LINKBUS_STATUS_NO_REPLY);
    return;
  }

  uint8_t rebuilt[kReadSize];
  const size_t rebuiltLength = options_.manualRts
                                   ? RebuildShortRead(read, length, lastRequest_.memoryType, lastRequest_.bank, rebuilt)
                                   : 0;
  const uint8_t* frame = read;
  if (rebuiltLength != 0) {
    Log("FIX " + std::to_string(length) + ": " + HexBytes(rebuilt, rebuiltLength));
    frame = rebuilt;
    length = rebuiltLength;
  }
  ReportReply(frame, length);
}

SerialIo PollCycle::ReadAnswer(uint8_t* answer, size_t& length) {
  // Everything read, the echo included: room for the longest frame and a whole answer.
  uint8_t read[KVN_MESSAGE::kDataSize + kReadSize];
  size_t total = 0;
  // The bytes at the head of `read` that are, or may yet turn out to be, the echo.
  const auto echoed = [&] {
    switch (MatchEcho(sent_, sentLength_, read, total)) {
      case Echo::Possible: return total;
      case Echo::Complete: return sentLength_;
      case Echo::None: break;
    }
    return size_t{0};
  };
  SerialIo result = SerialIo::Ok;
  for (;;) {
    // Each read takes at most what is left of a whole answer; the echo does not count.
    const size_t capacity = std::min(kReadSize - (total - echoed()), sizeof read - total);
    if (capacity == 0) break;
    size_t got = 0;
    result = port_.Read(read + total, capacity, got);
    total += got;
    if (result != SerialIo::Ok || got == 0) break;
    const Echo echo = MatchEcho(sent_, sentLength_, read, total);
    // The rest of the echo, or the answer after it, is still to come.
    if (echo == Echo::Possible || (echo == Echo::Complete && total == sentLength_)) continue;
    // The line fell quiet before the read was full: the answer has ended.
    if (got < capacity) break;
  }
  // An echo cut short (the frame's first bytes, then silence) was what came, not an echo.
  const size_t skip = MatchEcho(sent_, sentLength_, read, total) == Echo::Complete ? sentLength_ : 0;
  length = std::min(total - skip, kReadSize);
  std::copy(read + skip, read + skip + length, answer);
  return result;
}

void PollCycle::LogReceived(const uint8_t* frame, size_t length, ReplyKind kind) {
  const bool control = kind == ReplyKind::Acknowledge || kind == ReplyKind::ControlReply;
  if (!control || log_.includeControl.load()) Log(" " + TimeText() + " : RX: " + HexBytes(frame, length));
}

void PollCycle::Deliver(const uint8_t* frame, size_t length) {
  KVN_MESSAGE received;
  received.length = static_cast<uint32_t>(length);
  std::copy(frame, frame + length, received.data);
  receive_.Push(received);
  reports_.FrameReceived();
}

void PollCycle::ReportReply(const uint8_t* frame, size_t length) {
  const ReplyKind kind = ClassifyReply(frame, length);
  LogReceived(frame, length, kind);

  const bool replyExpected = hasMessage_ && replyFlag_ != 0;
  switch (kind) {
    case ReplyKind::Acknowledge:
      reports_.Status(sequence_, replyExpected ? LINKBUS_STATUS_BAD_REPLY : LINKBUS_STATUS_GOOD);
      break;
    case ReplyKind::ControlReply:
      if (replyExpected) reports_.Status(sequence_, LINKBUS_STATUS_GOOD);
      break;
    case ReplyKind::Data:
      Deliver(frame, length);
      break;
    case ReplyKind::BadChecksum:
      reports_.Status(sequence_, LINKBUS_STATUS_BAD_REPLY);
      break;
  }
}

}  // namespace linkbus
