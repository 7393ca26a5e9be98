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
// USB adapter's latency timer), and never sooner than a busy machine lets the reading thread
// see them: a stray whose first byte was whole this long before the frame's end is there to be
// seen when the frame has left.
constexpr int64_t kHandOverBytes = 4;
constexpr std::chrono::milliseconds kHandOverFloor{40};
// An answer has ended once the line has been quiet for the read-interval time-out, and never
// sooner than a busy machine may keep the other end from sending the rest of it.
constexpr std::chrono::milliseconds kQuietFloor{20};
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

// The crediting's bounds for these options: the port's hand-over is four bytes' time, never
// less than the floor in real time.
LineBounds BoundsFor(const LinkOptions& options, MonotonicClock& clock) {
  return {.byteTime = options.byteTime,
          .lateWindow = options.lateWindow,
          .copyWindow = options.copyWindow,
          .handOver = std::max(options.byteTime * kHandOverBytes, clock.ClockSpan(kHandOverFloor)),
          .wariness = options.wariness};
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
      bounds_(BoundsFor(options, clock)),
      quietTime_(std::max(options.quietTime, clock.ClockSpan(kQuietFloor))),
      log_(log),
      lastRequest_(lastRequest),
      history_(FreshHistory(bounds_)) {}

void PollCycle::Run() {
  switch (SettleLine()) {
    case Settled::Interrupted:
      return;
    case Settled::NotQuiet:
      ReportNotQuiet();
      return;
    case Settled::Go:
      break;
  }
  if (!Send()) return;
  // With manual RTS on a converter that follows it, nobody else may speak until RTS drops after
  // the turn-round: until then the line carries our frame.
  if (!SwitchesRts() && !LookAtTheLine()) return;
  if (options_.manualRts) clock_.SleepFor(kTurnRound);
  if (SwitchesRts() && !LookAtTheLine()) return;
  Receive();
}

bool PollCycle::SwitchesRts() const {
  return options_.manualRts && options_.hardware == HARDWARE_485_RTS_SWITCHED;
}

void PollCycle::Log(const std::string& line) {
  if (log_.on.load()) reports_.LogLine(line);
}

PollCycle::Settled PollCycle::SettleLine() {
  // Every stray the line may still give begins within the late window and is seen a hand-over
  // later: a settle that has set strays aside for longer is kept from its end by a line that
  // does not fall quiet. A quiet line only waits for the earliest write, which nothing moves.
  const Duration bound = clock_.Now() + bounds_.lateWindow + bounds_.handOver;
  bool strays = false;
  for (;;) {
    const Found found = SetAsideWaiting(bound);
    if (found == Found::Interrupted) return Settled::Interrupted;
    strays = strays || found == Found::SetAside;
    const size_t queued = transmit_.FrontLength();
    const Duration earliest =
        EarliestWrite(history_, queued != 0 ? queued : kPollFrame.size(), queued != 0, bounds_);
    const Duration now = clock_.Now();
    // A frame goes only right after a look that found the line empty. Only this thread takes
    // from the queue: a message seen here is the one taken.
    if (found == Found::Nothing && now >= earliest) {
      TakeFrame(queued != 0);
      return Settled::Go;
    }
    if (strays && now >= bound) {
      TakeFrame(queued != 0);
      return Settled::NotQuiet;
    }
    if (found == Found::SetAside) continue;
    Duration until = strays ? std::min(earliest, bound) : earliest;
    if (queued == 0) until = std::min(until, now + Duration(kQueueLook));
    bool ready = false;
    const SerialIo waited = port_.WaitForBytes(until, ready);
    if (waited == SerialIo::Interrupted) return Settled::Interrupted;
    if (waited == SerialIo::Failed) {
      // The cycle's own write or read reports the failing port.
      TakeFrame(queued != 0);
      return Settled::Go;
    }
  }
}

PollCycle::Found PollCycle::SetAsideWaiting(Duration bound) {
  const Duration before = clock_.Now();
  if (port_.BytesWaiting() == 0) {
    RememberSetAside(history_, {Look{before, {}}}, bounds_);
    return Found::Nothing;
  }
  std::vector<Look> looks;
  // A failing port fails this cycle's own read again, which reports it.
  const Duration firstBy = clock_.Now() + quietTime_;
  if (ReadToQuiet(looks, kAnswerRoom, firstBy, bound) == SerialIo::Interrupted) return Found::Interrupted;
  RememberSetAside(history_, looks, bounds_);
  LineBytes stray;
  for (const Look& look : looks) stray.insert(stray.end(), look.bytes.begin(), look.bytes.end());
  if (stray.empty()) return Found::Nothing;
  SetAside(stray);
  return Found::SetAside;
}

void PollCycle::SetAside(const LineBytes& bytes) {
  const ReplyKind kind = ClassifyReply(bytes.data(), bytes.size());
  LogReceived(bytes.data(), bytes.size(), kind);
  // A data reply names what it carries, whichever frame it answered; an acknowledge names
  // nothing and is no status of any frame.
  if (kind == ReplyKind::Data) Deliver(bytes.data(), bytes.size());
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
  // The settle's last look found the line empty.
  cycle_ = CycleOnTheLine{};
  cycle_.looks.push_back({history_.lastLook, {}});
  for (int attempt = 0; attempt < kWriteTries; ++attempt) {
    port_.PurgeTransmit();
    port_.SetDtr(false);
    if (SwitchesRts()) port_.SetRts(true);
    const Duration start = clock_.Now();
    const SerialIo written = port_.Write(frame_, frameLength_);
    if (written == SerialIo::Interrupted) return false;
    if (written == SerialIo::Ok) {
      cycle_.frame.assign(frame_, frame_ + frameLength_);
      cycle_.message = hasMessage_;
      if (hasMessage_ || log_.includeControl.load()) {
        Log(" " + TimeText() + " : TX: " + HexBytes(frame_, frameLength_));
      }
      // The frame has left once the port has sent it and the line has had the time to carry it;
      // its answer may begin as soon as the line could have carried it, the port's own time
      // aside (and with manual RTS, the turn-round).
      const Duration crossed = start + options_.byteTime * static_cast<Duration::rep>(frameLength_);
      cycle_.frameEnd = std::max(clock_.Now(), crossed);
      cycle_.lineFree = crossed + (SwitchesRts() ? Duration(kTurnRound) : Duration::zero());
      return WatchTheFrameLeave();
    }
  }
  cycle_.frameEnd = cycle_.lineFree = clock_.Now();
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
  const std::optional<Duration> straysSeen = StraysSeenBy(history_, bounds_);
  if (straysSeen && *straysSeen < cycle_.frameEnd) {
    SleepUntil(*straysSeen);
    if (!LookAtTheLine()) return false;
  }
  SleepUntil(cycle_.frameEnd);
  return true;
}

void PollCycle::SleepUntil(Duration when) {
  if (const Duration left = when - clock_.Now(); left > Duration::zero()) clock_.SleepFor(left);
}

bool PollCycle::LookAtTheLine() {
  // A look that finds nothing found it no later than it began.
  const Duration before = clock_.Now();
  const size_t waiting = port_.BytesWaiting();
  if (waiting == 0) {
    cycle_.looks.push_back({before, {}});
    return true;
  }
  uint8_t bytes[kAnswerRoom];
  size_t length = 0;
  if (port_.Read(bytes, std::min(waiting, sizeof bytes), length) == SerialIo::Interrupted) return false;
  cycle_.looks.push_back({clock_.Now(), LineBytes(bytes, bytes + length)});
  return true;
}

SerialIo PollCycle::ReadToQuiet(std::vector<Look>& looks, size_t room, Duration firstBy, Duration endBy) {
  Duration until = firstBy;
  size_t taken = 0;
  while (taken < room && clock_.Now() < endBy) {
    bool ready = false;
    const SerialIo waited = port_.WaitForBytes(until, ready);
    if (waited == SerialIo::Interrupted) return waited;
    if (waited == SerialIo::Ok && !ready) {
      // Nothing came by then: the line was quiet until it.
      looks.push_back({until, {}});
      return SerialIo::Ok;
    }
    // What the port holds is read at once. A port that fails, or says it is ready with nothing
    // to read (hung up), fails a read of a whole answer, which ends no sooner than the read's
    // total time-out.
    const size_t waiting = waited == SerialIo::Ok ? port_.BytesWaiting() : 0;
    const size_t want = waiting == 0 ? kReadSize : std::min({waiting, kReadSize, room - taken});
    uint8_t bytes[kReadSize];
    size_t got = 0;
    const SerialIo result = port_.Read(bytes, want, got);
    if (result == SerialIo::Interrupted) return result;
    if (got != 0) looks.push_back({clock_.Now(), LineBytes(bytes, bytes + got)});
    taken += got;
    if (result != SerialIo::Ok) return result;
    until = std::min(clock_.Now() + quietTime_, endBy);
  }
  return SerialIo::Ok;
}

void PollCycle::Receive() {
  // With manual RTS nobody else can speak until RTS drops: what came meanwhile is our echo,
  // which the crediting knows.
  if (SwitchesRts()) port_.SetRts(false);
  port_.SetDtr(true);

  size_t held = 0;
  for (const Look& look : cycle_.looks) held += look.bytes.size();
  // Once an answer has begun it ends with the quiet; before, it has the silent read's time.
  const Duration firstBy = clock_.Now() + (AnswerBegun(cycle_) ? quietTime_ : options_.answerWait);
  const SerialIo result = ReadToQuiet(cycle_.looks, kAnswerRoom - std::min(held, kAnswerRoom), firstBy);
  if (result == SerialIo::Interrupted) return;
  const Verdict verdict = Judge(history_, cycle_, bounds_);
  RememberCycle(history_, cycle_, verdict, bounds_);
  if (result == SerialIo::Failed) {
    reports_.PortFailed();
    Log("READ FAILED: result=0  length=" + std::to_string(verdict.answer.size()));
    reports_.Status(0, LINKBUS_STATUS_NO_REPLY);
    return;
  }
  if (hasMessage_ && !verdict.answer.empty() && verdict.whose != Whose::ThisFrame) {
    // Not its answer, or not surely: the message goes again, once its own answer's time is over.
    SetAside(verdict.answer);
    reports_.Status(sequence_, LINKBUS_STATUS_BAD_REPLY);
    return;
  }

  const LineBytes& answer = verdict.answer;
  uint8_t rebuilt[kReadSize];
  const size_t rebuiltLength = options_.manualRts ? RebuildShortRead(answer.data(), answer.size(),
                                                                     lastRequest_.memoryType, lastRequest_.bank, rebuilt)
                                                  : 0;
  const uint8_t* frame = answer.data();
  size_t length = answer.size();
  if (rebuiltLength != 0) {
    Log("FIX " + std::to_string(length) + ": " + HexBytes(rebuilt, rebuiltLength));
    frame = rebuilt;
    length = rebuiltLength;
  }
  Report(ClassifyReply(frame, length), frame, length, verdict.confirmed);
}

void PollCycle::ReportNotQuiet() {
  reports_.Status(sequence_, LINKBUS_STATUS_NO_REPLY);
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

void PollCycle::Report(ReplyKind kind, const uint8_t* frame, size_t length, bool confirmed) {
  LogReceived(frame, length, kind);

  const bool replyExpected = hasMessage_ && replyFlag_ != 0;
  const LINKBUS_STATUS good = confirmed || !hasMessage_ ? LINKBUS_STATUS_GOOD : LINKBUS_STATUS_GOOD_UNCONFIRMED;
  switch (kind) {
    case ReplyKind::Noise:
      // Silence, or too little to be any answer. A message that the panel neither acknowledged
      // nor answered did not arrive, whether or not a reply was asked for.
      if (hasMessage_) reports_.Status(sequence_, LINKBUS_STATUS_NO_REPLY);
      break;
    case ReplyKind::Acknowledge:
      reports_.Status(sequence_, replyExpected ? LINKBUS_STATUS_BAD_REPLY : good);
      break;
    case ReplyKind::ControlReply:
      if (replyExpected) reports_.Status(sequence_, good);
      break;
    case ReplyKind::Data:
      Deliver(frame, length);
      break;
    case ReplyKind::Damaged:
      reports_.Status(sequence_, LINKBUS_STATUS_BAD_REPLY);
      break;
  }
}

}  // namespace linkbus
