// The link side over a real pseudo-terminal: polls, acknowledges, the system reply, which
// frames the panel ignores, how it delimits them, and its log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>

#include "running_panel.h"

namespace panelsim::test {
namespace {

bool sumHolds(const Bytes& frame) {
  return !frame.empty() && withSum(Bytes(frame.begin(), frame.end() - 1)) == frame;
}

TEST(Link, APollIsAcknowledged) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel.master->poll(3), kAck);
}

struct SystemCase {
  const char* name;
  SystemRecord record;
  Bytes request;
  uint8_t loops1To8;
  uint8_t loops9To10AndLayout;
  uint8_t boardFlags;
  uint8_t diagnostics;
  std::array<uint8_t, 4> modes;  // detectors 1-8, modules 1-8, detectors 9-10, modules 9-10
};

TEST(Link, TheSystemRequestIsAcknowledgedAndAnsweredAtTheNextPoll) {
  const SystemCase cases[] = {
      {"ten loops, 1, 2, 5 and 10, mixed modes; loop 3 not installed",
       {7, Layout::TenLoop, 0x0213, false, false, "NORTH WING", 0x0205, 0x0312},
       withSum({0x40, 0x42}), 0x13, 0x04 | 0x02, 0x00, 0x00, {0x01, 0x12, 0x02, 0x02}},
      {"four loops, node 0, QB, diagnostics", {0, Layout::FourLoop, 0x000F, true, true, ""},
       withSum({0x40, 0x42, 0x01}), 0x0F, 0x04 | 0x08, 0x20, 0xDD, {0, 0, 0, 0}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    Config config = quickConfig();
    config.system = c.record;
    RunningPanel panel(config);
    ASSERT_TRUE(panel.ready()) << panel.error;

    EXPECT_EQ(panel.master->exchange(c.request, 3), kAck);
    const Bytes reply = panel.master->poll(kSystemReplyLength);
    ASSERT_EQ(reply.size(), kSystemReplyLength);
    EXPECT_TRUE(sumHolds(reply));
    EXPECT_EQ(reply[0], 0x40);
    EXPECT_EQ(reply[1], 0x52);
    // Frame offsets are the payload's plus the two message bytes.
    std::string job(c.record.jobName);
    job.resize(40, ' ');
    EXPECT_EQ(std::string(reply.begin() + 4, reply.begin() + 44), job);
    EXPECT_EQ(reply[44], c.loops1To8);
    EXPECT_EQ(reply[45], c.loops9To10AndLayout);
    EXPECT_EQ(reply[71], c.boardFlags);
    EXPECT_EQ(reply[72], c.record.node);
    EXPECT_EQ(reply[109], c.diagnostics);
    EXPECT_EQ((std::array<uint8_t, 4>{reply[91], reply[92], reply[93], reply[94]}), c.modes);
    // Answered once: the next poll is acknowledged.
    EXPECT_EQ(panel.master->poll(3), kAck);
  }
}

TEST(Link, FramesThatAreNoGoodMasterFramesGetNoAnswer) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes ignored[] = {
      {0x40, 0x42, 0x83},               // bad checksum
      {0x40, 0x61, 0x01, 0x00},         // bad checksum on a fixed-length message
      {0xFE, 0xFE, 0xFD},               // not the poll
      {0x40, 0x61, 0xA1},               // a command cut short whose bytes happen to sum
      {0x12, 0x34},                     // no master frame begins so
  };
  for (const Bytes& frame : ignored) {
    panel.master->send(frame);
    // Long enough for the idle gap to end a short frame before the next one comes.
    EXPECT_TRUE(panel.master->receiveFor(150ms).empty()) << "frame of " << frame.size();
  }
  // Nothing was acted on: no system reply waits, and the panel still answers.
  EXPECT_EQ(panel.master->poll(3), kAck);
  EXPECT_TRUE(panel.master->receiveFor(30ms).empty());
}

TEST(Link, FramesWrittenTogetherAreDelimitedByTheirLength) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  Bytes both = kSystemRequest;
  both.insert(both.end(), kPollFrame.begin(), kPollFrame.end());
  panel.master->send(both);
  // The request was acted on, and the poll fetches its answer; the acknowledge of the request
  // would have collided with the poll, so it never leaves.
  const Bytes replies = panel.master->receive(kSystemReplyLength);
  ASSERT_EQ(replies.size(), kSystemReplyLength);
  EXPECT_EQ(replies[0], 0x40);
  EXPECT_EQ(replies[1], 0x52);
  EXPECT_TRUE(panel.master->receiveFor(30ms).empty());
}

TEST(Link, AMessageOfUnknownLengthEndsByTheIdleGapAndIsAcknowledged) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x7F, 0x01, 0x02}), 3), kAck);
}

TEST(Link, AStalledFrameIsDroppedAndTheNextFrameStillAnswered) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  panel.master->send({0x40, 0x34, 0x03, 0x00, 0x7B});
  EXPECT_TRUE(waitForNote(panel.simulator, "ignored"));
  EXPECT_TRUE(panel.master->receiveFor(20ms).empty());
  EXPECT_EQ(panel.master->poll(3), kAck);
  EXPECT_TRUE(panel.master->receiveFor(30ms).empty());
}

TEST(Link, ServesADeviceThatTheCallerNames) {
  // The test holds the controlling side of its own pseudo-terminal; the simulator opens the
  // other side as a serial device.
  const PseudoTerminal pty = openPseudoTerminal();
  ASSERT_GE(pty.fd, 0);
  Config config = quickConfig();
  config.device = pty.otherSide;
  PanelSimulator simulator(config);
  ASSERT_EQ(simulator.start(), "");
  EXPECT_EQ(simulator.devicePath(), pty.otherSide);
  {
    ScriptedMaster master(pty.fd);
    EXPECT_EQ(master.exchange(kSystemRequest, 3), kAck);
    EXPECT_EQ(master.poll(kSystemReplyLength).size(), kSystemReplyLength);
  }
  // Closing the controlling side hangs the line up, which ends the run.
  for (int i = 0; i < 100 && simulator.running(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(simulator.running());
}

TEST(Link, ADeviceThatCannotBeOpenedIsReported) {
  Config config = quickConfig();
  config.device = "/nonexistent/tty";
  PanelSimulator simulator(config);
  EXPECT_NE(simulator.start().find("/nonexistent/tty"), std::string::npos);
  EXPECT_FALSE(simulator.running());
}

TEST(Link, TheLogHoldsEveryFrameBothWaysWithTimes) {
  RunningPanel panel;
  ASSERT_TRUE(panel.ready()) << panel.error;
  panel.master->send({0x40, 0x61, 0xA1});  // a command cut short
  // Only once the panel has taken the pause after it as the frame's end may the poll follow.
  EXPECT_TRUE(waitForNote(panel.simulator, "ignored"));
  EXPECT_TRUE(panel.master->receiveFor(20ms).empty());
  EXPECT_EQ(panel.master->poll(3), kAck);
  panel.simulator.stop();

  // Received frames carry the time of their first byte, sent ones the time they left.
  std::vector<std::pair<std::string, double>> lines;
  for (const LogEntry& e : panel.simulator.log()) {
    lines.emplace_back(formatLogEntry(e).substr(13), e.atMs);
  }
  const auto timeOf = [&](const std::string& line) {
    const auto at = std::ranges::find(lines, line, &std::pair<std::string, double>::first);
    return at == lines.end() ? -1.0 : at->second;
  };
  EXPECT_GE(timeOf("RX 40 61 A1"), 0.0);
  EXPECT_GE(timeOf("-- wrong length for function 0x61: ignored"), timeOf("RX 40 61 A1"));
  EXPECT_GE(timeOf("RX FE FE FC"), timeOf("RX 40 61 A1"));
  EXPECT_GE(timeOf("TX FF FF FE"), timeOf("RX FE FE FC"));
}

}  // namespace
}  // namespace panelsim::test
