#include "poll_cycle.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace linkbus {

namespace {
constexpr int kWriteTries = 3;
// With manual RTS the converter needs this long to turn the line round for the reply.
constexpr std::chrono::milliseconds kTurnRound{10};
// While it waits with nothing queued, the link looks at its queue this often.
constexpr std::chrono::milliseconds kQueueLook{10};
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
  if (!SettleLine()) return;
  if (!Send()) return;
  // With manual RTS on a converter that follows it, nobody else may speak until RTS drops after
  // the turn-round: until then the line carries our frame.
  if (!SwitchesRts() && !TakeWhatCameDuringTheFrame(frameEnd_)) return;
  if (options_.manualRts) clock_.SleepFor(kTurnRound);
  if (SwitchesRts() && !TakeWhatCameDuringTheFrame(frameEnd_ + kTurnRound)) return;
  Receive();
}

bool PollCycle::SwitchesRts() const {
  return options_.manualRts && options_.hardware == HARDWARE_485_RTS_SWITCHED;
}

void PollCycle::Log(const std::string& line) {
  if (log_.on.load()) reports_.LogLine(line);
}

bool PollCycle::SettleLine() {
  for (;;) {
    if (!SetAsideWaiting()) return false;
    const size_t queued = transmit_.FrontLength();
    const Duration earliest = EarliestWrite(queued);
    const Duration now = clock_.Now();
    if (now >= earliest) {
      // Only this thread takes from the queue: a message seen here is the one taken.
      TakeFrame(queued != 0);
      return true;
    }
    const Duration until = queued != 0 ? earliest : std::min(earliest, now + Duration(kQueueLook));
    bool ready = false;
    const SerialIo waited = port_.WaitForBytes(until, ready);
    if (waited == SerialIo::Interrupted) return false;
    if (waited == SerialIo::Failed) {
      // The cycle's own write or read reports the failing port.
      TakeFrame(queued != 0);
      return true;
    }
  }
}

PollCycle::Duration PollCycle::EarliestWrite(size_t messageLength) const {
  // A poll's answer is credited to no message: it only waits for an answer still owed.
  if (messageLength == 0) return unansweredFrameEnd_ ? *unansweredFrameEnd_ + options_.lateWindow : Duration::zero();
  // Whatever lands before a message has left is seen and fails its cycle; after it, it would
  // be taken for the message's answer. On a line that lately carried strays the frame's own
  // time on the line proves nothing (a busy machine hands bytes over late), and a copy is
  // given twice its window.
  const bool wary = strayAt_ && clock_.Now() < *strayAt_ + options_.wariness;
  const Duration proof = wary ? Duration::zero() : options_.byteTime * static_cast<Duration::rep>(messageLength);
  Duration earliest = Duration::zero();
  if (unansweredFrameEnd_) earliest = *unansweredFrameEnd_ + options_.lateWindow - proof;
  if (lastAnswerAt_) earliest = std::max(earliest, *lastAnswerAt_ + (wary ? 2 : 1) * options_.copyWindow - proof);
  return earliest;
}

bool PollCycle::SetAsideWaiting() {
  if (port_.BytesWaiting() == 0) return true;
  uint8_t late[kAnswerRoom];
  size_t length = 0;
  const SerialIo result = ReadToQuiet(late, sizeof late, length);
  if (result == SerialIo::Interrupted) return false;
  // A failing port fails this cycle's own read again, which reports it.
  if (length != 0) SetAside(late, length);
  return true;
}

void PollCycle::SetAside(const uint8_t* bytes, size_t length) {
  strayAt_ = clock_.Now();
  lastAnswerAt_ = clock_.Now();
  const ReplyKind kind = ClassifyReply(bytes, length);
  LogReceived(bytes, length, kind);
  // A data reply names what it carries, whichever frame it answered; an acknowledge names
  // nothing and is no status of any frame.
  if (kind == ReplyKind::Data) Deliver(bytes, length);
}

void PollCycle::TakeFrame(bool message) {
  hasMessage_ = message && transmit_.TryPop(message_);
  sequence_ = hasMessage_ ? message_.sequence : 0;
  replyFlag_ = hasMessage_ ? static_cast<uint8_t>(message_.checksumAndReplyFlag & 0xFF) : 0;
  if (hasMessage_ && message_.length >= 4 && message_.data[0] == kBlockRequest[0] &&
      message_.data[1] == kBlockRequest[1]) {
    lastRequest_ = {message_.data[2], message_.data[3]};
  }
  frame_ = hasMessage_ ? message_.data : kPollFrame.data();
  frameLength_ = hasMessage_ ? message_.length : kPollFrame.size();
}

bool PollCycle::Send() {
  sent_ = nullptr;
  sentLength_ = 0;
  echoEnd_ = 0;
  overlapped_ = false;
  earlyLength_ = 0;
  for (int attempt = 0; attempt < kWriteTries; ++attempt) {
    port_.PurgeTransmit();
    port_.SetDtr(false);
    if (SwitchesRts()) port_.SetRts(true);
    const Duration start = clock_.Now();
    const SerialIo written = port_.Write(frame_, frameLength_);
    if (written == SerialIo::Interrupted) return false;
    if (written == SerialIo::Ok) {
      sent_ = frame_;
      sentLength_ = frameLength_;
      if (hasMessage_ || log_.includeControl.load()) {
        Log(" " + TimeText() + " : TX: " + HexBytes(frame_, frameLength_));
      }
      // The frame has left once the port has sent it and the line has had the time to carry it.
      frameEnd_ = std::max(clock_.Now(), start + options_.byteTime * static_cast<Duration::rep>(frameLength_));
      if (const Duration left = frameEnd_ - clock_.Now(); left > Duration::zero()) clock_.SleepFor(left);
      return true;
    }
  }
  frameEnd_ = clock_.Now();
  reports_.PortFailed();
  reports_.Status(sequence_, LINKBUS_STATUS_WRITE_FAILED);
  // The message did not go out: a reply the read below finds (a late one, or noise) must not
  // count as its acknowledge.
  hasMessage_ = false;
  sequence_ = 0;
  replyFlag_ = 0;
  return true;
}

bool PollCycle::TakeWhatCameDuringTheFrame(Duration lineFree) {
  if (sent_ == nullptr) return true;
  // No byte of an answer can have come whole before one byte's time after the line was free
  // for it: what is there by then began before. Looked at later, it may be the answer.
  const bool inTime = clock_.Now() <= lineFree + options_.byteTime;
  const size_t waiting = port_.BytesWaiting();
  if (waiting == 0) return true;
  size_t length = 0;
  if (port_.Read(early_, std::min(waiting, sizeof early_), length) == SerialIo::Interrupted) return false;
  if (const std::optional<size_t> end = EchoEnd(sent_, sentLength_, early_, length)) {
    echoEnd_ = *end;
    return true;
  }
  // The panel cannot answer a frame before it has it whole: this began before ours ended. It
  // goes ahead of what follows, which is read to its end.
  overlapped_ = true;
  if (inTime) strayAt_ = clock_.Now();
  earlyLength_ = length;
  return true;
}

void PollCycle::Receive() {
  // With manual RTS nobody else can speak until RTS drops: what came meanwhile is our echo,
  // which the read below knows.
  if (SwitchesRts()) port_.SetRts(false);
  port_.SetDtr(true);

  uint8_t answer[kAnswerRoom];
  size_t length = 0;
  const SerialIo result = ReadAnswer(answer, sizeof answer, length);
  if (result == SerialIo::Interrupted) return;
  if (result == SerialIo::Failed) {
    unansweredFrameEnd_ = frameEnd_;
    reports_.PortFailed();
    Log("READ FAILED: result=0  length=" + std::to_string(length));
    reports_.Status(0, LINKBUS_STATUS_NO_REPLY);
    return;
  }
  if (overlapped_ && hasMessage_) {
    // Its answer cannot be told from the one that was already coming: the message goes again.
    SetAside(answer, length);
    reports_.Status(sequence_, LINKBUS_STATUS_BAD_REPLY);
    return;
  }

  uint8_t rebuilt[kReadSize];
  const size_t rebuiltLength = options_.manualRts
                                   ? RebuildShortRead(answer, length, lastRequest_.memoryType, lastRequest_.bank, rebuilt)
                                   : 0;
  const uint8_t* frame = answer;
  if (rebuiltLength != 0) {
    Log("FIX " + std::to_string(length) + ": " + HexBytes(rebuilt, rebuiltLength));
    frame = rebuilt;
    length = rebuiltLength;
  }
  Report(ClassifyReply(frame, length), frame, length);
}

SerialIo PollCycle::ReadAnswer(uint8_t* answer, size_t capacity, size_t& length) {
  uint8_t read[kAnswerRoom];
  size_t total = 0;
  const SerialIo result = ReadToQuiet(read, sizeof read, total);
  // The rest of our echo may come late, ahead of the answer.
  const size_t echo = EchoTail(sent_, sentLength_, echoEnd_, read, total);
  const size_t early = std::min(earlyLength_, capacity);
  std::copy(early_, early_ + early, answer);
  length = early + std::min(total - echo, capacity - early);
  std::copy(read + echo, read + echo + (length - early), answer + early);
  return result;
}

SerialIo PollCycle::ReadToQuiet(uint8_t* bytes, size_t capacity, size_t& length) {
  length = 0;
  for (;;) {
    const size_t want = std::min(kReadSize, capacity - length);
    if (want == 0) return SerialIo::Ok;
    if (length != 0) {
      // The last read was full: the answer goes on unless the line falls quiet.
      bool ready = false;
      const SerialIo waited = port_.WaitForBytes(clock_.Now() + options_.quietTime, ready);
      if (waited != SerialIo::Ok || !ready) return waited;
    }
    size_t got = 0;
    const SerialIo result = port_.Read(bytes + length, want, got);
    length += got;
    if (result != SerialIo::Ok || got < want) return result;
  }
}

void PollCycle::LogReceived(const uint8_t* frame, size_t length, ReplyKind kind) {
  if (length == 0) return;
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

void PollCycle::Report(ReplyKind kind, const uint8_t* frame, size_t length) {
  if (length != 0) lastAnswerAt_ = clock_.Now();
  LogReceived(frame, length, kind);

  const bool replyExpected = hasMessage_ && replyFlag_ != 0;
  switch (kind) {
    case ReplyKind::Noise:
      // Silence, or too little to be any answer: the frame's answer may still come. A message
      // that the panel neither acknowledged nor answered did not arrive, whether or not a
      // reply was asked for.
      unansweredFrameEnd_ = frameEnd_;
      if (hasMessage_) reports_.Status(sequence_, LINKBUS_STATUS_NO_REPLY);
      break;
    case ReplyKind::Acknowledge:
      reports_.Status(sequence_, replyExpected ? LINKBUS_STATUS_BAD_REPLY : LINKBUS_STATUS_GOOD);
      break;
    case ReplyKind::ControlReply:
      if (replyExpected) reports_.Status(sequence_, LINKBUS_STATUS_GOOD);
      break;
    case ReplyKind::Data:
      Deliver(frame, length);
      break;
    case ReplyKind::Damaged:
      strayAt_ = clock_.Now();
      reports_.Status(sequence_, LINKBUS_STATUS_BAD_REPLY);
      break;
  }
}

}  // namespace linkbus
