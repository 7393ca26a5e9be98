#pragma once
#include <atomic>
#include <cstdint>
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
  HARDWARE_485 hardware = HARDWARE_485_RTS_SWITCHED;
  bool manualRts = false;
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
class PollCycle {
public:
  PollCycle(LinkPort& port, FrameQueue& transmit, FrameQueue& receive, CycleReports& reports,
            MonotonicClock& clock, LinkOptions options, const LogSwitches& log, LastBlockRequest& lastRequest);

  // Runs one cycle. An interrupted write or read ends it without a report. On a failing port
  // the read ends it no sooner than the read's total time-out.
  void Run();

private:
  // False when interrupted.
  bool Send();
  // What came in before this cycle's frame: the rest of a late answer. False when interrupted.
  bool ReadLateAnswer();
  void Receive();
  // Reads the panel's answer into `answer` (kReadSize bytes of room), the line's echo of the
  // frame sent left out.
  SerialIo ReadAnswer(uint8_t* answer, size_t& length);
  void ReportReply(const uint8_t* frame, size_t length);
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

  // This cycle's message; none when it sent a poll.
  bool hasMessage_ = false;
  KVN_MESSAGE message_;
  uint16_t sequence_ = 0;
  uint8_t replyFlag_ = 0;
  // The frame that went out (the message's or the poll); none when the port refused it.
  const uint8_t* sent_ = nullptr;
  size_t sentLength_ = 0;
};

}  // namespace linkbus
