#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/kvn_message.h>
#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/platform/monotonic_clock.h>

#include "crediting.h"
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
  // How long a cycle waits for the first byte of an answer (a silent read).
  Duration answerWait = std::chrono::milliseconds(1100);
  // An answer that has not begun this long after its frame ended never comes.
  Duration lateWindow = std::chrono::milliseconds(2200);
  // A line that gives an answer twice begins the copy within this long after the answer began.
  Duration copyWindow = std::chrono::milliseconds(500);
  // For this long after a message was left unanswered, an acknowledge is unconfirmed.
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
// queued), read what the panel answers until the line falls quiet, and report it. Whose the
// bytes are is for the crediting rule (crediting.h) to say; the cycle chooses its moments so
// that the rule can say it: before a write, what the line still delivers is read to its end
// and set aside; a frame goes only once every stray its answer could be taken for would be
// seen by a look made as it goes, or while it is still on the line (a long frame), and that
// look is made. Settling the line has a bound: a line that does not fall quiet fails the cycle.
class PollCycle {
public:
  PollCycle(LinkPort& port, FrameQueue& transmit, FrameQueue& receive, CycleReports& reports,
            MonotonicClock& clock, LinkOptions options, const LogSwitches& log, LastBlockRequest& lastRequest);

  // Runs one cycle. An interrupted write or read ends it without a report. On a failing port
  // the read ends it no sooner than the read's total time-out.
  void Run();

private:
  using Duration = MonotonicClock::Duration;
  // Room for what one cycle reads after its write: the rest of a long frame's echo ahead of an
  // answer read to its end; what runs past it is damage, and the rest is set aside before the
  // next write.
  static constexpr size_t kAnswerRoom = 2 * KVN_MESSAGE::kDataSize + 1;

  enum class Settled { Go, NotQuiet, Interrupted };
  // Sets aside what the line delivers until the frame to send may go, or the bound passes.
  Settled SettleLine();
  enum class Found { Nothing, SetAside, Interrupted };
  // Reads what the line delivers now, to its end or to `bound`, and sets it aside; or finds the
  // line empty.
  Found SetAsideWaiting(Duration bound);
  void TakeFrame(bool message);
  // False when interrupted.
  bool Send();
  // Waits for the frame to leave, looking at the line on the way once every stray its answer
  // could be taken for would have been handed over. False when interrupted.
  bool WatchTheFrameLeave();
  void SleepUntil(Duration when);
  // Takes what the port holds now into the cycle's timeline. False when interrupted.
  bool LookAtTheLine();
  // Waits until `firstBy` for bytes, then reads them into `looks` until the line has been quiet
  // for the quiet time, `room` bytes were read or `endBy` has come; ends with an empty look at
  // the quiet's end.
  SerialIo ReadToQuiet(std::vector<Look>& looks, size_t room, Duration firstBy,
                       Duration endBy = Duration::max());
  void Receive();
  // The line never fell quiet for the frame to go: a failed cycle, the message not sent.
  void ReportNotQuiet();
  // `confirmed`: nothing beyond the bounds can have been taken for the answer.
  void Report(ReplyKind kind, const uint8_t* frame, size_t length, bool confirmed);
  void SetAside(const LineBytes& bytes);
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
  const LineBounds bounds_;
  const Duration quietTime_;
  const LogSwitches& log_;
  LastBlockRequest& lastRequest_;

  // This cycle's message; none when it sends a poll.
  bool hasMessage_ = false;
  KVN_MESSAGE message_;
  uint16_t sequence_ = 0;
  uint8_t replyFlag_ = 0;
  const uint8_t* frame_ = nullptr;
  size_t frameLength_ = 0;
  // This cycle on the line, and what the line has shown before it.
  CycleOnTheLine cycle_;
  LineHistory history_;
};

}  // namespace linkbus
