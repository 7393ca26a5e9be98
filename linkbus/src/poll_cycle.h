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
  // link is wary of copies: they may come later, or reach it only after the frame has left.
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
// An answer is credited only to the frame written before it began. Before a write, what the
// line still delivers of earlier answers is read to its end and set aside; a message goes out
// only once no earlier answer can still land after its frame (an acknowledge names no frame):
// a late answer within the late window of a frame that got none, a copy within the copy
// window of the last answer. Bytes other than our echo that are there when the frame has
// left began before it ended: the cycle cannot tell its answer and fails.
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
  // When a frame of `length` bytes may begin: a message's (length 0 for none) so that it ends
  // after every earlier answer's time; with nothing queued, a poll's once no late answer is
  // awaited.
  Duration EarliestWrite(size_t messageLength) const;
  // Reads what the line delivers now, to its end, and sets it aside. False when interrupted.
  bool SetAsideWaiting();
  void TakeFrame(bool message);
  // False when interrupted.
  bool Send();
  // Takes what came in while the frame was on the line, which is free for an answer from
  // `lineFree` on (the frame's end; with manual RTS, when RTS drops): our echo, or what began
  // before. False when interrupted.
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
  // Something other than our echo came in while the frame was on the line: those bytes.
  bool overlapped_ = false;
  uint8_t early_[kAnswerRoom];
  size_t earlyLength_ = 0;

  // Kept from cycle to cycle: when the line last carried an answer (or bytes set aside), and
  // the end of the last frame that got no answer, while its answer may still come.
  std::optional<Duration> lastAnswerAt_;
  std::optional<Duration> unansweredFrameEnd_;
  // When the line last carried bytes no frame of ours claimed: set aside, or a damaged answer.
  std::optional<Duration> strayAt_;
  Duration frameEnd_{};
};

}  // namespace linkbus
