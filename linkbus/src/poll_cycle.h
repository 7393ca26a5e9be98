#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/kvn_message.h>
#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/platform/monotonic_clock.h>

#include "frame.h"
#include "frame_queue.h"
#include "link_port.h"

namespace linkbus {

// What a cycle has to tell the caller; the link posts each report to the caller's thread.
class CycleReports {
public:
  virtual ~CycleReports() = default;
  virtual void Status(uint16_t sequence, LINKBUS_STATUS status) = 0;
  // One frame was appended to the receive queue.
  virtual void FrameReceived() = 0;
  virtual void LogLine(std::string line) = 0;
  // The port failed a write or a read; comes before the status that reports it.
  virtual void PortFailed() = 0;
};

struct LinkOptions {
  using Duration = MonotonicClock::Duration;
  HARDWARE_485 hardware = HARDWARE_485_RTS_SWITCHED;
  bool manualRts = false;
  // How long one byte takes on the line (start, data, parity and stop bits).
  Duration byteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 2400);
  // An answer that has not begun this long after its frame ended never comes.
  Duration lateWindow = std::chrono::milliseconds(2200);
  // A line that gives an answer twice gives the copy within this long after the answer.
  Duration copyWindow = std::chrono::milliseconds(500);
  // For this long after the line last carried bytes that no frame of ours could claim, the
  // link is wary of copies.
  Duration wariness = std::chrono::seconds(60);
  // An answer has ended once the line has been quiet this long (the read-interval time-out).
  Duration quietTime = std::chrono::milliseconds(100);
};

// Set by the caller's thread at any time, read by the comms thread.
struct LogSwitches {
  std::atomic<bool> on{false};
  std::atomic<bool> includeControl{false};
};

// Memory type and bank of the most recent block request sent (40 33 ...), which the
// rebuild of a short memory-block reply puts back. Kept from cycle to cycle.
struct LastBlockRequest {
  uint8_t memoryType = 0;
  uint8_t bank = 0;
};

// One exchange with the panel: send the oldest queued message (or a poll when none is
// queued), read what the panel answers within the read time-outs, classify and report it.
//
// An answer is credited only to the frame written before it began; an acknowledge names no
// frame, so nothing that answers an earlier frame may land after a message has left. Before a
// write, what the line still delivers is read to its end and set aside. Strays that may still
// come: the answer to a frame that got none, which begins within the late window of its frame
// if at all; and a copy of the last answer, which begins within the copy window if at all.
// These bounds, and a port that hands bytes over within kHandOverBytes' time, are the
// assumption the crediting rests on. A message goes out only once any late answer would begin
// while it is still on the line, and on a line that has shown strays (bytes set aside, bytes
// that came while a frame was on the line, a damaged answer) any copy too. A message that is
// on the line when every stray would have been handed over is looked at then: bytes there
// other than our echo began before it ended and fail it; none, and what follows is its answer.
// Bytes other than our echo seen only once the frame has left fail a message that a stray may
// have landed on; others are its answer unless they are more than it can have brought. So on a
// line that has shown no stray a copy costs no time, and the one it may be credited for is a
// message too short to be looked at before it ends that the panel did not hear: the short
// messages of a transfer ask for data, which names what it carries, or go long after the last
// answer.
class PollCycle {
public:
  PollCycle(LinkPort& port, FrameQueue& transmit, FrameQueue& receive, CycleReports& reports,
            MonotonicClock& clock, LinkOptions options, const LogSwitches& log, LastBlockRequest& lastRequest);

  // Runs one cycle. An interrupted write or read ends it without a report. On a failing port
  // the read ends it no sooner than the read's total time-out.
  void Run();

private:
  using Duration = MonotonicClock::Duration;
  // Room for an answer read to its end, the rest of a long frame's echo ahead of it; what runs
  // past it is damage, and the rest is set aside before the next write.
  static constexpr size_t kAnswerRoom = 2 * KVN_MESSAGE::kDataSize + 1;

  // Sets aside what the line delivers until the frame to send may go. False when interrupted.
  bool SettleLine();
  // Until when a stray may begin to come, if it may: the answer to a frame that got none; with
  // `copies`, a copy of the last answer.
  std::optional<Duration> StraysUntil(bool copies) const;
  // The line has lately shown strays: a message waits for a copy, rather than be watched for one.
  bool Wary() const;
  // When a frame of `length` bytes may begin: a message's (length 0 for none) once any stray
  // would begin while it is still on the line; with nothing queued, a poll's once no late
  // answer is awaited.
  Duration EarliestWrite(size_t messageLength) const;
  // Reads what the line delivers now, to its end, and sets it aside. False when interrupted.
  bool SetAsideWaiting();
  void TakeFrame(bool message);
  // False when interrupted.
  bool Send();
  // Waits for the frame to leave; a message that a stray may land on is looked at once every
  // stray would have been seen, while it is still on the line. False when interrupted.
  bool WatchTheFrameLeave();
  void SleepUntil(Duration when);
  // Takes what has come in since the frame began, while it is on the line or once it has left;
  // the line is free for an answer from `lineFree` on (the frame's end; with manual RTS, when
  // RTS drops): our echo, and what follows it, which began before the frame ended, or may be
  // the answer's beginning when looked at too late to tell. False when interrupted.
  bool TakeWhatCameDuringTheFrame(Duration lineFree);
  void Receive();
  // Reads until the line falls quiet, the rest of our echo left out.
  SerialIo ReadAnswer(uint8_t* answer, size_t capacity, size_t& length);
  // Reads until the line falls quiet or `capacity` is full.
  SerialIo ReadToQuiet(uint8_t* bytes, size_t capacity, size_t& length);
  void Report(ReplyKind kind, const uint8_t* frame, size_t length);
  void SetAside(const uint8_t* bytes, size_t length);
  void Deliver(const uint8_t* frame, size_t length);
  void LogReceived(const uint8_t* frame, size_t length, ReplyKind kind);
  bool SwitchesRts() const;
  void Log(const std::string& line);

  LinkPort& port_;
  FrameQueue& transmit_;
  FrameQueue& receive_;
  CycleReports& reports_;
  MonotonicClock& clock_;
  const LinkOptions options_;
  const LogSwitches& log_;
  LastBlockRequest& lastRequest_;

  // This cycle's message; none when it sends a poll.
  bool hasMessage_ = false;
  KVN_MESSAGE message_;
  uint16_t sequence_ = 0;
  uint8_t replyFlag_ = 0;
  const uint8_t* frame_ = nullptr;
  size_t frameLength_ = 0;
  // The frame that went out (the message's or the poll); none when the port refused it.
  const uint8_t* sent_ = nullptr;
  size_t sentLength_ = 0;
  // Where the echo of the frame read so far ends in it.
  size_t echoEnd_ = 0;
  // A stray may begin while the message is on the line: it must be told from the answer there.
  bool reliesOnFrame_ = false;
  // What followed our echo by the time the frame had left: the beginning of the answer, or
  // bytes the cycle cannot tell from one that began before the frame ended (`unclear_`).
  uint8_t early_[kAnswerRoom];
  size_t earlyLength_ = 0;
  bool unclear_ = false;

  // Kept from cycle to cycle: when the line last carried an answer (or bytes set aside), and
  // the end of the last frame that got no answer it could credit, while its answer may still
  // come.
  std::optional<Duration> lastAnswerAt_;
  std::optional<Duration> unansweredFrameEnd_;
  // When the line last carried strays: bytes set aside, bytes that came while a frame was on
  // the line, a damaged answer.
  std::optional<Duration> strayAt_;
  Duration frameEnd_{};
};

}  // namespace linkbus
