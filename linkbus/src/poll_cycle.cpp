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
// A port hands received bytes over within this many bytes' time (a UART's receive time-out, a
// USB adapter's latency timer): a stray whose first byte was whole this long before the
// frame's end is there to be seen when the frame has left.
constexpr int64_t kHandOverBytes = 4;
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

std::optional<PollCycle::Duration> PollCycle::StraysUntil(bool copies) const {
  std::optional<Duration> until;
  if (unansweredFrameEnd_) until = *unansweredFrameEnd_ + options_.lateWindow;
  if (copies && lastAnswerAt_) until = std::max(until.value_or(*lastAnswerAt_), *lastAnswerAt_ + options_.copyWindow);
  return until;
}

bool PollCycle::Wary() const { return strayAt_ && clock_.Now() < *strayAt_ + options_.wariness; }

PollCycle::Duration PollCycle::EarliestWrite(size_t messageLength) const {
  // A poll's answer is credited to no message: it only waits for an answer still owed, rather
  // than talk over it.
  if (messageLength == 0) return StraysUntil(false).value_or(Duration::zero());
  const std::optional<Duration> until = StraysUntil(Wary());
  if (!until) return Duration::zero();
  // What begins while the message is on the line, its first byte handed over before the
  // message has left, is seen then.
  const int64_t onTheLine = std::max<int64_t>(0, static_cast<int64_t>(messageLength) - kHandOverBytes - 1);
  return *until - options_.byteTime * onTheLine;
}

bool PollCycle::SetAsideWaiting() {
  if (port_.BytesWaiting() == 0) return true;
  uint8_t late[kAnswerRoom];
  size_t length = 0;
  const SerialIo result = ReadToQuiet(late, sizeof late, length);
  if (result == SerialIo::Interrupted) return false;
  // A failing port fails this cycle's own read again, which reports it.
  if (length == 0) return true;
  strayAt_ = clock_.Now();
  SetAside(late, length);
  return true;
}

void PollCycle::SetAside(const uint8_t* bytes, size_t length) {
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
  earlyLength_ = 0;
  unclear_ = false;
  const std::optional<Duration> straysUntil = StraysUntil(Wary());
  reliesOnFrame_ = hasMessage_ && straysUntil && clock_.Now() < *straysUntil;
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
      return WatchTheFrameLeave();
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

bool PollCycle::WatchTheFrameLeave() {
  // Every stray, a first copy on a line that has shown none included, has been handed over this
  // long after the last one may begin: one byte's time for its first byte, then the port's.
  const std::optional<Duration> straysUntil = StraysUntil(true);
  if (hasMessage_ && straysUntil) {
    const Duration straysSeen = *straysUntil + options_.byteTime * (kHandOverBytes + 1);
    if (straysSeen < frameEnd_) {
      // Bytes other than our echo seen while the frame is still on the line began before it
      // ended; seen later, they may be its answer.
      reliesOnFrame_ = true;
      SleepUntil(straysSeen);
      if (!TakeWhatCameDuringTheFrame(frameEnd_)) return false;
      // Nothing but our echo by then: no stray came, and what follows is the frame's answer.
      if (!unclear_) reliesOnFrame_ = false;
    }
  }
  SleepUntil(frameEnd_);
  return true;
}

void PollCycle::SleepUntil(Duration when) {
  if (const Duration left = when - clock_.Now(); left > Duration::zero()) clock_.SleepFor(left);
}

bool PollCycle::TakeWhatCameDuringTheFrame(Duration lineFree) {
  if (sent_ == nullptr) return true;
  const size_t waiting = port_.BytesWaiting();
  if (waiting == 0) return true;
  uint8_t bytes[kAnswerRoom];
  size_t length = 0;
  if (port_.Read(bytes, std::min(waiting, sizeof bytes), length) == SerialIo::Interrupted) return false;
  const Duration seenBy = clock_.Now();
  // Once something other than our echo has come, all that follows goes behind it.
  const EchoMatch echo = earlyLength_ == 0 ? MatchEcho(sent_, sentLength_, echoEnd_, bytes, length)
                                           : EchoMatch{0, echoEnd_};
  echoEnd_ = echo.frameEnd;
  const size_t taken = std::min(length - echo.bytes, sizeof early_ - earlyLength_);
  std::copy(bytes + echo.bytes, bytes + echo.bytes + taken, early_ + earlyLength_);
  earlyLength_ += taken;
  if (earlyLength_ == 0) return true;
  // The answer begins no sooner than the line is free for it and comes a byte's time a byte:
  // bytes beyond what it can have brought by now began before the frame ended.
  const Duration answerTime = std::max(Duration::zero(), seenBy - lineFree);
  if (earlyLength_ > static_cast<size_t>(answerTime / options_.byteTime)) {
    strayAt_ = seenBy;
    unclear_ = true;
  }
  // Looked at too late to tell, they may be the answer's beginning: that is all they can be
  // once no stray can have come while the message was on the line.
  if (reliesOnFrame_) unclear_ = true;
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
  if (unclear_ && hasMessage_) {
    // Its answer cannot be told from a stray, and may yet come: the message goes again once
    // that answer's time is over.
    SetAside(answer, length);
    unansweredFrameEnd_ = frameEnd_;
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
  // The rest of our echo may come late, ahead of the answer; once the answer has begun, all
  // that follows is the answer's.
  const size_t echo = earlyLength_ == 0 ? MatchEcho(sent_, sentLength_, echoEnd_, read, total).bytes : 0;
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
