#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../src/frame.h"
#include "../src/poll_cycle.h"
#include "test_message.h"

using namespace linkbus;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

namespace {
const Bytes kPoll = {0xFE, 0xFE, 0xFC};
const Bytes kAck = {0xFF, 0xFF, 0xFE};
const Bytes kAbcd = {0xAB, 0xCD, 0x76};

class FakeClock final : public MonotonicClock {
public:
  Duration Now() override { return now; }
  Duration RealSpan(Duration) override { return Duration::zero(); }
  void SleepFor(Duration span) override { now += span; }
  Duration now{};
};

// Records what the cycle does to the line; plays back scripted writes and reads.
class ScriptedPort final : public LinkPort {
public:
  void PurgeTransmit() override { actions.push_back("purge tx"); }
  void PurgeReceive() override {
    actions.push_back("purge rx");
    inbound.clear();
  }
  size_t BytesWaiting() override { return inbound.size(); }
  void SetDtr(bool on) override { actions.push_back(on ? "dtr on" : "dtr off"); }
  void SetRts(bool on) override { actions.push_back(on ? "rts on" : "rts off"); }
  SerialIo Write(const uint8_t* bytes, size_t size) override {
    actions.push_back("write");
    written.emplace_back(bytes, bytes + size);
    SerialIo result = SerialIo::Ok;
    if (!writeResults.empty()) {
      result = writeResults.front();
      writeResults.pop_front();
    }
    if (result == SerialIo::Ok) {
      if (echo) inbound.insert(inbound.end(), bytes, bytes + size);
      inbound.insert(inbound.end(), answerAsSoonAsSent.begin(), answerAsSoonAsSent.end());
    }
    return result;
  }
  // Takes what waits in `inbound`, else the next scripted read; what does not fit stays.
  SerialIo Read(uint8_t* buffer, size_t capacity, size_t& received) override {
    actions.push_back("read");
    received = 0;
    SerialIo result = SerialIo::Ok;
    if (inbound.empty() && !reads.empty()) {
      result = reads.front().first;
      inbound = reads.front().second;
      reads.pop_front();
    }
    received = std::min(capacity, inbound.size());
    std::copy(inbound.begin(), inbound.begin() + static_cast<long>(received), buffer);
    inbound.erase(inbound.begin(), inbound.begin() + static_cast<long>(received));
    return result;
  }

  std::vector<std::string> actions;
  std::vector<Bytes> written;
  std::deque<SerialIo> writeResults;
  std::deque<std::pair<SerialIo, Bytes>> reads;
  // Received and not yet read: a purge drops it, the next read takes it before any scripted one.
  Bytes inbound;
  // Received the moment a write has gone out, before the cycle's next step.
  Bytes answerAsSoonAsSent;
  // The line gives every frame written back, ahead of any answer.
  bool echo = false;
};

struct Reported {
  uint16_t sequence;
  uint8_t status;
  bool operator==(const Reported&) const = default;
};

class RecordedReports final : public CycleReports {
public:
  void Status(uint16_t sequence, LINKBUS_STATUS status) override { statuses.push_back({sequence, status}); }
  void FrameReceived() override { ++framesAnnounced; }
  void LogLine(std::string line) override { lines.push_back(std::move(line)); }
  // Shows in the statuses as its own entry, before the status it comes with.
  void PortFailed() override { statuses.push_back({kPortFailed, kPortFailed}); }

  static constexpr uint8_t kPortFailed = 0xEE;
  std::vector<Reported> statuses;
  int framesAnnounced = 0;
  std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const Reported& s) {
  return out << "{" << s.sequence << ", " << int(s.status) << "}";
}

class PollCycleTest : public ::testing::Test {
protected:
  // Queues a message as DataRequest does, under the given sequence number.
  void Queue(const Bytes& encoded, int32_t expectReply, uint16_t sequence) {
    KVN_MESSAGE record;
    ASSERT_TRUE(EncodeRequest(TestMessage(encoded), expectReply, record));
    record.sequence = sequence;
    transmit.Push(record);
  }
  void Reply(Bytes bytes) { port.reads.emplace_back(SerialIo::Ok, std::move(bytes)); }
  void RunCycles(int count, LinkOptions options = {}) {
    PollCycle cycle(port, transmit, receive, reports, clock, options, log, lastRequest);
    for (int i = 0; i < count; ++i) cycle.Run();
  }
  std::vector<Bytes> Delivered() {
    std::vector<Bytes> frames;
    KVN_MESSAGE frame;
    while (receive.TryPop(frame)) {
      EXPECT_EQ(frame.sequence, 0);
      EXPECT_EQ(frame.checksumAndReplyFlag, 0u);
      frames.emplace_back(frame.dataPtr, frame.dataPtr + frame.length);
    }
    return frames;
  }

  ScriptedPort port;
  FrameQueue transmit;
  FrameQueue receive;
  RecordedReports reports;
  FakeClock clock;
  LogSwitches log;
  LastBlockRequest lastRequest;
};

Bytes BlockReply(uint8_t type, uint8_t bank) {
  Bytes body = {0x40, 0x34, type, bank, 0x00, 0x01};
  for (int i = 0; i < 128; ++i) body.push_back(static_cast<uint8_t>(0xA0 + i));
  return WithChecksum(body);
}
}  // namespace

TEST_F(PollCycleTest, EmptyQueueSendsExactlyThePollAndSilenceReportsNothing) {
  RunCycles(3);
  EXPECT_EQ(port.written, (std::vector<Bytes>{kPoll, kPoll, kPoll}));
  EXPECT_TRUE(reports.statuses.empty());
  EXPECT_EQ(clock.now, MonotonicClock::Duration::zero()) << "no pause without manual RTS";
}

TEST_F(PollCycleTest, QueuedMessagesGoOutOldestFirstWithTheirChecksum) {
  Queue({0x40, 0x42}, 0, 5);
  Queue({0x40, 0x61, 0x01}, 0, 6);
  Reply(kAck);
  Reply(kAck);
  RunCycles(3);
  EXPECT_EQ(port.written, (std::vector<Bytes>{{0x40, 0x42, 0x82}, {0x40, 0x61, 0x01, 0xA2}, kPoll}));
  EXPECT_EQ(reports.statuses, (std::vector<Reported>{{5, 0}, {6, 0}}));
}

TEST_F(PollCycleTest, ReportsEachKindOfAnswer) {
  Bytes badBlock = BlockReply(3, 1);
  badBlock.back() ^= 0xFF;
  struct Case {
    const char* name;
    bool message;  // a message 40 42 with sequence 7, else a poll
    int32_t expectReply;
    SerialIo readResult;
    Bytes answer;
    std::vector<Reported> statuses;
    std::vector<Bytes> delivered;
  };
  const Case cases[] = {
      {"poll, silence", false, 0, SerialIo::Ok, {}, {}, {}},
      {"poll, acknowledge", false, 0, SerialIo::Ok, kAck, {{0, 0}}, {}},
      {"poll, AB CD 76", false, 0, SerialIo::Ok, kAbcd, {}, {}},
      {"message, no reply asked, silence: not delivered", true, 0, SerialIo::Ok, {}, {{7, 31}}, {}},
      {"message, reply asked, silence", true, 1, SerialIo::Ok, {}, {{7, 31}}, {}},
      {"message, no reply asked, acknowledge", true, 0, SerialIo::Ok, kAck, {{7, 0}}, {}},
      {"message, reply asked, acknowledge", true, 1, SerialIo::Ok, kAck, {{7, 30}}, {}},
      {"message, no reply asked, AB CD 76", true, 0, SerialIo::Ok, kAbcd, {}, {}},
      {"message, reply asked, AB CD 76", true, 1, SerialIo::Ok, kAbcd, {{7, 0}}, {}},
      {"message, 135-byte block reply", true, 0, SerialIo::Ok, BlockReply(3, 1), {}, {BlockReply(3, 1)}},
      {"message, block reply with a bad checksum", true, 0, SerialIo::Ok, badBlock, {{7, 30}}, {}},
      {"poll, data reply", false, 0, SerialIo::Ok, {0x40, 0x42, 0x82}, {}, {{0x40, 0x42, 0x82}}},
      {"poll, bad checksum", false, 0, SerialIo::Ok, {0x40, 0x42, 0x00}, {{0, 30}}, {}},
      {"message, one zero byte: the sum of nothing", true, 0, SerialIo::Ok, {0x00}, {}, {{0x00}}},
      {"message, one other byte", true, 0, SerialIo::Ok, {0x12}, {{7, 30}}, {}},
      {"message, two bytes that add up", true, 0, SerialIo::Ok, {0x40, 0x40}, {}, {{0x40, 0x40}}},
      {"message, two bytes that do not add up", true, 0, SerialIo::Ok, {0xFF, 0xFE}, {{7, 30}}, {}},
      {"message, read fails", true, 1, SerialIo::Failed, {}, {{0xEE, 0xEE}, {0, 31}}, {}},
      {"poll, read fails", false, 0, SerialIo::Failed, {0x12}, {{0xEE, 0xEE}, {0, 31}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port = ScriptedPort{};
    reports = RecordedReports{};
    if (c.message) Queue({0x40, 0x42}, c.expectReply, 7);
    port.reads.emplace_back(c.readResult, c.answer);
    RunCycles(1);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), c.delivered);
    EXPECT_EQ(reports.framesAnnounced, static_cast<int>(c.delivered.size()));
  }
}

TEST_F(PollCycleTest, WriteIsTriedThreeTimesThenReportedAndTheReadStillRuns) {
  Queue({0x40, 0x42}, 0, 9);
  port.writeResults = {SerialIo::Failed, SerialIo::Failed, SerialIo::Failed};
  Reply(kAck);
  RunCycles(1);
  EXPECT_EQ(port.actions, (std::vector<std::string>{"purge tx", "dtr off", "write", "purge tx", "dtr off", "write",
                                                    "purge tx", "dtr off", "write", "dtr on", "read"}));
  // The acknowledge read after the refused message counts as a poll's, not as the message's.
  EXPECT_EQ(reports.statuses, (std::vector<Reported>{{0xEE, 0xEE}, {9, 1}, {0, 0}}));

  reports = RecordedReports{};
  port.writeResults = {SerialIo::Failed, SerialIo::Ok};
  RunCycles(1);
  EXPECT_TRUE(reports.statuses.empty()) << "the second try went out; a poll met silence";
  EXPECT_EQ(port.written.size(), 5u);
}

// What came in before the frame goes out is the rest of a late answer: it is read first, and
// a data reply in it is delivered. What comes after the frame is the panel's answer, however
// soon, unless the link itself still holds the transmitter on (manual RTS, switched): then it
// is the line's echo of the frame.
TEST_F(PollCycleTest, ALateAnswerIsReadBeforeTheFrameAndAnAnswerAsSoonAsItIsOutAfterIt) {
  const Bytes lateData = {0x40, 0x42, 0x82};  // left over from an earlier cycle
  struct Case {
    const char* name;
    LinkOptions options;
    std::vector<Reported> statuses;
  };
  const Case cases[] = {
      {"RTS switched by the driver or the port", {HARDWARE_485_RTS_SWITCHED, false}, {{7, 0}}},
      {"no RTS switching", {HARDWARE_485_NO_RTS, false}, {{7, 0}}},
      {"manual RTS, no RTS switching", {HARDWARE_485_NO_RTS, true}, {{7, 0}}},
      {"manual RTS, switched by the link", {HARDWARE_485_RTS_SWITCHED, true}, {{7, 31}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port = ScriptedPort{};
    reports = RecordedReports{};
    port.inbound = lateData;
    port.answerAsSoonAsSent = kAck;
    Queue({0x40, 0x42}, 0, 7);
    RunCycles(1, c.options);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), std::vector<Bytes>{lateData});
    EXPECT_EQ(std::find(port.actions.begin(), port.actions.end(), "read") - port.actions.begin(), 0)
        << "read before anything is sent";
  }

  // A late acknowledge is no status of the frame that follows it, and a late frame with a bad
  // checksum no bad reply.
  for (const Bytes& late : {kAck, Bytes{0x40, 0x42, 0x83}}) {
    port = ScriptedPort{};
    reports = RecordedReports{};
    port.inbound = late;
    Queue({0x40, 0x42}, 0, 7);
    RunCycles(1);
    EXPECT_EQ(reports.statuses, (std::vector<Reported>{{7, 31}}));
    EXPECT_TRUE(Delivered().empty());
  }
}

// A line that echoes gives our own frame back ahead of the answer, in the same read or in one
// of its own, whole or across reads when it is longer than a reply: it is recognised and left
// out, and the answer after it is what the cycle reports. An echo is no answer.
TEST_F(PollCycleTest, TheLinesEchoOfTheFrameIsNoAnswer) {
  const Bytes block = BlockReply(3, 1);
  Bytes downloadBlock = {0x40, 0x34, 3, 1, 0x00, 0x01};
  downloadBlock.resize(138, 0x5A);  // the block and the address of the next one
  const Bytes systemReply = WithChecksum({0x40, 0x52, 0x11});
  struct Case {
    const char* name;
    Bytes message;  // empty: a poll
    bool answerWithEcho;  // the answer arrives with the echo, else in a read of its own
    Bytes answer;
    std::vector<Reported> statuses;
    std::vector<Bytes> delivered;
  };
  const Case cases[] = {
      {"poll, acknowledge with the echo", {}, true, kAck, {{0, 0}}, {}},
      {"poll, acknowledge after a pause", {}, false, kAck, {{0, 0}}, {}},
      {"poll, block reply: echo and reply longer than one read", {}, true, block, {}, {block}},
      {"message, acknowledge", {0x40, 0x42}, false, kAck, {{7, 0}}, {}},
      {"message, nothing but the echo", {0x40, 0x42}, false, {}, {{7, 31}}, {}},
      {"message, an answer that begins like the frame", {0x40, 0x42}, true, systemReply, {}, {systemReply}},
      {"block longer than a read, acknowledge", downloadBlock, true, kAck, {{7, 0}}, {}},
      {"block longer than a read, nothing but the echo", downloadBlock, false, {}, {{7, 31}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port = ScriptedPort{};
    reports = RecordedReports{};
    port.echo = true;
    if (!c.message.empty()) Queue(c.message, 0, 7);
    if (c.answerWithEcho) {
      port.answerAsSoonAsSent = c.answer;
    } else {
      Reply(c.answer);
    }
    RunCycles(1);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), c.delivered);
  }

  // Without an echo the frame's first bytes alone are what came: a bad reply.
  port = ScriptedPort{};
  reports = RecordedReports{};
  Queue({0x40, 0x42}, 0, 7);
  Reply({0x40});
  RunCycles(1);
  EXPECT_EQ(reports.statuses, (std::vector<Reported>{{7, 30}}));
}

TEST_F(PollCycleTest, InterruptedWriteOrReadEndsTheCycleSilently) {
  Queue({0x40, 0x42}, 1, 3);
  port.writeResults = {SerialIo::Interrupted};
  RunCycles(1);
  EXPECT_EQ(port.written.size(), 1u) << "no second try";
  EXPECT_EQ(port.actions.back(), "write") << "no read after an interrupted write";

  Queue({0x40, 0x42}, 1, 4);
  port.reads.emplace_back(SerialIo::Interrupted, Bytes{});
  RunCycles(1);
  EXPECT_TRUE(reports.statuses.empty());
}

TEST_F(PollCycleTest, ManualRtsSwitchesTheTransmitterAndWaitsForTheTurnRound) {
  struct Case {
    HARDWARE_485 hardware;
    std::vector<std::string> actions;
  };
  const Case cases[] = {
      {HARDWARE_485_RTS_SWITCHED, {"purge tx", "dtr off", "rts on", "write", "purge rx", "rts off", "dtr on", "read"}},
      {HARDWARE_485_NO_RTS, {"purge tx", "dtr off", "write", "dtr on", "read"}},
  };
  for (const Case& c : cases) {
    port = ScriptedPort{};
    clock.now = {};
    RunCycles(1, {c.hardware, true});
    EXPECT_EQ(port.actions, c.actions) << c.hardware;
    EXPECT_EQ(clock.now, std::chrono::nanoseconds(10ms));
  }
}

TEST_F(PollCycleTest, ManualRtsRebuildsShortReadsFromTheLastBlockRequest) {
  const Bytes block = BlockReply(3, 1);
  const Bytes status = WithChecksum({0x40, 0x35, 0x10, 0x02, 0x00, 0x04, 0x01});
  auto tail = [](Bytes head, const Bytes& reply, size_t from) {
    head.insert(head.end(), reply.begin() + static_cast<long>(from), reply.end());
    return head;
  };
  struct Case {
    const char* name;
    Bytes read;
    Bytes delivered;
  };
  const Case cases[] = {
      {"134", tail({0x00, 0x00, 0x00}, block, 4), block},
      {"133", tail({0x00, 0x00}, block, 4), block},
      {"7", tail({0x55}, status, 2), status},
      {"6", tail({}, status, 2), status},
  };
  log.on = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port = ScriptedPort{};
    reports = RecordedReports{};
    Queue({0x40, 0x33, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00}, 0, 2);
    Reply({});  // the request's own cycle meets silence
    Reply(c.read);
    RunCycles(2, {HARDWARE_485_RTS_SWITCHED, true});
    EXPECT_EQ(Delivered(), std::vector<Bytes>{c.delivered});
    ASSERT_FALSE(reports.lines.empty());
    EXPECT_EQ(reports.lines[1], "FIX " + std::string(c.name) + ": " + HexBytes(c.delivered.data(), c.delivered.size()));
  }

  // A read that begins with the reply's own head lost a byte further on: rebuilt from its tail
  // it would shift the block and could even add up (a lost 0x00 in bank 0). It goes on as
  // read, for the decoder to refuse by its length.
  port = ScriptedPort{};
  reports = RecordedReports{};
  Bytes bankZero = BlockReply(3, 0);
  bankZero[40] = 0x00;
  bankZero = WithChecksum(Bytes(bankZero.begin(), bankZero.end() - 1));
  Bytes lostZero = bankZero;
  lostZero.erase(lostZero.begin() + 40);
  Queue({0x40, 0x33, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, 2);
  Reply({});
  Reply(lostZero);
  RunCycles(2, {HARDWARE_485_RTS_SWITCHED, true});
  EXPECT_EQ(Delivered(), std::vector<Bytes>{lostZero});

  // Without manual RTS nothing is rebuilt, and a rebuild that does not add up is a bad reply.
  port = ScriptedPort{};
  reports = RecordedReports{};
  Reply(tail({0x00, 0x00, 0x00}, block, 4));
  RunCycles(1);
  Bytes wrong = tail({}, status, 2);
  wrong[0] ^= 0x01;
  Reply(wrong);
  RunCycles(1, {HARDWARE_485_RTS_SWITCHED, true});
  EXPECT_EQ(reports.statuses, (std::vector<Reported>{{0, 30}, {0, 30}}));
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(PollCycleTest, LogsTrafficAndLeavesControlFramesOutUnlessAsked) {
  const std::regex timed(R"( \d\d:\d\d:\d\d : (TX|RX): .*)");
  auto untimed = [](const std::string& line) { return line.substr(line.find(" : ") + 3); };

  RunCycles(1);  // logging off
  EXPECT_TRUE(reports.lines.empty());

  log.on = true;
  Reply(kAck);
  RunCycles(1);  // a poll and its acknowledge are control traffic
  Queue({0x40, 0x42}, 0, 1);
  Reply({0x40, 0x52, 0x92});
  port.reads.emplace_back(SerialIo::Failed, Bytes{});
  RunCycles(2);
  ASSERT_EQ(reports.lines.size(), 3u);
  EXPECT_TRUE(std::regex_match(reports.lines[0], timed)) << reports.lines[0];
  EXPECT_EQ(untimed(reports.lines[0]), "TX: 40 42 82 ");
  EXPECT_EQ(untimed(reports.lines[1]), "RX: 40 52 92 ");
  EXPECT_EQ(reports.lines[2], "READ FAILED: result=0  length=0");

  reports = RecordedReports{};
  log.includeControl = true;
  Reply(kAck);
  RunCycles(1);
  ASSERT_EQ(reports.lines.size(), 2u);
  EXPECT_EQ(untimed(reports.lines[0]), "TX: FE FE FC ");
  EXPECT_EQ(untimed(reports.lines[1]), "RX: FF FF FE ");
}
