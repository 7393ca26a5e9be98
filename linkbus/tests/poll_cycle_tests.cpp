#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../src/frame.h"
#include "../src/poll_cycle.h"
#include "fake_line.h"
#include "test_message.h"

using namespace linkbus;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

namespace {
const Bytes kPoll = {0xFE, 0xFE, 0xFC};
const Bytes kAck = {0xFF, 0xFF, 0xFE};
const Bytes kAbcd = {0xAB, 0xCD, 0x76};
using Duration = MonotonicClock::Duration;
// An answer that comes the moment the frame has left.
constexpr Duration kAtOnce = std::chrono::microseconds(1);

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
  void Reply(Bytes bytes, Duration delay = FakeLine::kTurnaround, Duration copyAfter = Duration::zero()) {
    port->Reply(std::move(bytes), delay, copyAfter);
  }
  // A new line, nothing reported, nothing queued or received, the clock at 0.
  void Fresh() {
    clock.now = {};
    port = std::make_unique<FakeLine>(clock);
    reports = RecordedReports{};
    transmit.Clear();
    receive.Clear();
  }
  // One link's cycles; what a cycle keeps for the next lives as long as the object.
  PollCycle NewCycle(LinkOptions options = {}) {
    return PollCycle(*port, transmit, receive, reports, clock, options, log, lastRequest);
  }
  void RunCycles(int count, LinkOptions options = {}) {
    PollCycle cycle = NewCycle(options);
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

  FakeClock clock;
  std::unique_ptr<FakeLine> port = std::make_unique<FakeLine>(clock);
  FrameQueue transmit;
  FrameQueue receive;
  RecordedReports reports;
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
  EXPECT_EQ(port->written, (std::vector<Bytes>{kPoll, kPoll, kPoll}));
  EXPECT_TRUE(reports.statuses.empty());
  // A silent poll's answer may still come: the next poll waits for it rather than talk over it.
  ASSERT_EQ(port->writeTimes.size(), 3u);
  EXPECT_GE(port->writeTimes[1] - port->writeTimes[0], LinkOptions{}.lateWindow);
}

TEST_F(PollCycleTest, QueuedMessagesGoOutOldestFirstWithTheirChecksum) {
  Queue({0x40, 0x42}, 0, 5);
  Queue({0x40, 0x61, 0x01}, 0, 6);
  Reply(kAck);
  Reply(kAck);
  RunCycles(3);
  EXPECT_EQ(port->written, (std::vector<Bytes>{{0x40, 0x42, 0x82}, {0x40, 0x61, 0x01, 0xA2}, kPoll}));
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
      // Fewer bytes than any answer has are noise: no answer, never a frame.
      {"message, one zero byte: noise, no sum of nothing", true, 0, SerialIo::Ok, {0x00}, {{7, 31}}, {}},
      {"message, one other byte", true, 0, SerialIo::Ok, {0x12}, {{7, 31}}, {}},
      {"message, two bytes that add up", true, 0, SerialIo::Ok, {0x40, 0x40}, {{7, 31}}, {}},
      {"message, an acknowledge that lost its last byte", true, 0, SerialIo::Ok, {0xFF, 0xFF}, {{7, 31}}, {}},
      {"message, two bytes that do not add up", true, 0, SerialIo::Ok, {0xFF, 0xFE}, {{7, 31}}, {}},
      {"poll, two zero bytes of a floating line", false, 0, SerialIo::Ok, {0x00, 0x00}, {}, {}},
      // An answer has one head and one length.
      {"message, three zero bytes: no answer's head", true, 0, SerialIo::Ok, {0x00, 0x00, 0x00}, {{7, 30}}, {}},
      {"message, acknowledge with a byte behind it", true, 0, SerialIo::Ok, {0xFF, 0xFF, 0xFE, 0x12}, {{7, 30}}, {}},
      {"poll, AB CD 76 with bytes behind it", false, 0, SerialIo::Ok, {0xAB, 0xCD, 0x76, 0x00, 0x00}, {{0, 30}}, {}},
      {"message, read fails", true, 1, SerialIo::Failed, {}, {{0xEE, 0xEE}, {0, 31}}, {}},
      {"poll, read fails", false, 0, SerialIo::Failed, {0x12}, {{0xEE, 0xEE}, {0, 31}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.message) Queue({0x40, 0x42}, c.expectReply, 7);
    port->readResults.push_back(c.readResult);
    Reply(c.answer);
    RunCycles(1);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), c.delivered);
    EXPECT_EQ(reports.framesAnnounced, static_cast<int>(c.delivered.size()));
  }
}

TEST_F(PollCycleTest, WriteIsTriedThreeTimesThenReportedAndTheReadStillRuns) {
  Queue({0x40, 0x42}, 0, 9);
  port->writeResults = {SerialIo::Failed, SerialIo::Failed, SerialIo::Failed};
  port->ArriveAt(std::chrono::milliseconds(50), kAck);
  RunCycles(1);
  EXPECT_EQ(port->actions, (std::vector<std::string>{"purge tx", "dtr off", "write", "purge tx", "dtr off", "write",
                                                    "purge tx", "dtr off", "write", "dtr on", "read"}));
  // The acknowledge read after the refused message counts as a poll's, not as the message's.
  EXPECT_EQ(reports.statuses, (std::vector<Reported>{{0xEE, 0xEE}, {9, 1}, {0, 0}}));

  reports = RecordedReports{};
  port->writeResults = {SerialIo::Failed, SerialIo::Ok};
  RunCycles(1);
  EXPECT_TRUE(reports.statuses.empty()) << "the second try went out; a poll met silence";
  EXPECT_EQ(port->written.size(), 5u);
}

// What came in before the frame goes out is the rest of a late answer: it is read first, and
// a data reply in it is delivered. What comes after the frame is the panel's answer, however
// soon, unless the link itself still holds the transmitter on (manual RTS, switched): then
// nobody may speak, and what is not our echo fails the cycle. The late answer showed a faulty
// line: the acknowledge counts, unconfirmed.
TEST_F(PollCycleTest, ALateAnswerIsReadBeforeTheFrameAndAnAnswerAsSoonAsItIsOutAfterIt) {
  const Bytes lateData = {0x40, 0x42, 0x82};  // left over from an earlier cycle
  struct Case {
    const char* name;
    LinkOptions options;
    std::vector<Reported> statuses;
  };
  constexpr uint8_t kUnconfirmed = LINKBUS_STATUS_GOOD_UNCONFIRMED;
  const Case cases[] = {
      {"RTS switched by the driver or the port", {HARDWARE_485_RTS_SWITCHED, false}, {{7, kUnconfirmed}}},
      {"no RTS switching", {HARDWARE_485_NO_RTS, false}, {{7, kUnconfirmed}}},
      {"manual RTS, no RTS switching", {HARDWARE_485_NO_RTS, true}, {{7, kUnconfirmed}}},
      {"manual RTS, switched by the link", {HARDWARE_485_RTS_SWITCHED, true}, {{7, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    port->ArriveAt(clock.now, lateData);
    Reply(kAck, kAtOnce);
    Queue({0x40, 0x42}, 0, 7);
    RunCycles(1, c.options);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), std::vector<Bytes>{lateData});
    EXPECT_EQ(std::find(port->actions.begin(), port->actions.end(), "read") - port->actions.begin(), 0)
        << "read before anything is sent";
  }

  // A late acknowledge is no status of the frame that follows it, and a late frame with a bad
  // checksum no bad reply.
  for (const Bytes& late : {kAck, Bytes{0x40, 0x42, 0x83}}) {
    Fresh();
    port->ArriveAt(clock.now, late);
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
    Fresh();
    port->echo = WholeEcho;
    if (!c.message.empty()) Queue(c.message, 0, 7);
    Reply(c.answer, c.answerWithEcho ? kAtOnce : FakeLine::kTurnaround);
    RunCycles(1);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), c.delivered);
  }

  // Without an echo the frame's first bytes alone are what came: too few for an answer.
  Fresh();
  Queue({0x40, 0x42}, 0, 7);
  Reply({0x40, 0x42});
  RunCycles(1);
  EXPECT_EQ(reports.statuses, (std::vector<Reported>{{7, 31}}));
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(PollCycleTest, InterruptedWriteOrReadEndsTheCycleSilently) {
  Queue({0x40, 0x42}, 1, 3);
  port->writeResults = {SerialIo::Interrupted};
  RunCycles(1);
  EXPECT_EQ(port->written.size(), 1u) << "no second try";
  EXPECT_EQ(port->actions.back(), "write") << "no read after an interrupted write";

  Queue({0x40, 0x42}, 1, 4);
  port->readResults.push_back(SerialIo::Interrupted);
  RunCycles(1);
  EXPECT_TRUE(reports.statuses.empty());
}

// With manual RTS the link switches the transmitter itself and gives the converter the turn-round
// before the answer may begin: an answer that began within it came while RTS was still up on a
// converter that follows it, and fails the cycle.
TEST_F(PollCycleTest, ManualRtsSwitchesTheTransmitterAndWaitsForTheTurnRound) {
  struct Case {
    HARDWARE_485 hardware;
    std::vector<std::string> actions;
    std::vector<Reported> statuses;
  };
  const Case cases[] = {
      // What came in while RTS was up is not purged: the echo is known as such, anything
      // else fails the cycle.
      {HARDWARE_485_RTS_SWITCHED, {"purge tx", "dtr off", "rts on", "write", "rts off", "dtr on", "read"}, {{7, 30}}},
      {HARDWARE_485_NO_RTS, {"purge tx", "dtr off", "write", "dtr on", "read"}, {{7, 0}}},
  };
  for (const Case& c : cases) {
    Fresh();
    Queue({0x40, 0x42}, 0, 7);
    Reply(kAck, 5ms);
    RunCycles(1, {c.hardware, true});
    EXPECT_EQ(port->actions, c.actions) << c.hardware;
    EXPECT_EQ(reports.statuses, c.statuses) << c.hardware;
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
    Fresh();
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
  Fresh();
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
  Fresh();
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
  PollCycle cycle = NewCycle();
  cycle.Run();
  port->readResults = {SerialIo::Failed};
  cycle.Run();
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

// Two messages, each answered (or not) in its turn, with answers to earlier frames coming late
// or twice: an answer counts only for the frame written before it began. A message goes out
// once nothing earlier can still land after it; what lands while it is on the line fails it.
// On a line that has shown a stray or an unanswered message an acknowledge counts unconfirmed.
TEST_F(PollCycleTest, AnAnswerCountsOnlyForTheFrameWrittenBeforeItBegan) {
  constexpr uint8_t kUnconfirmed = LINKBUS_STATUS_GOOD_UNCONFIRMED;
  const Bytes command = {0x40, 0x61, 0x01};  // short: 17 ms on the line
  Bytes block = {0x40, 0x34, 3, 1, 0x00, 0x01};
  block.resize(138, 0x5A);  // 579 ms on the line
  struct Case {
    const char* name;
    bool wary;                  // the line carried a stray just before the first message
    Bytes second;               // the second message
    Duration firstAnswer;       // the first frame's acknowledge this long after it; 0: none
    Duration copy;              // the line gives that acknowledge again this long after it; 0: never
    bool secondAnswered;        // the panel took the second message and acknowledged it
    std::vector<Reported> statuses;
  };
  const Case cases[] = {
      {"both answered in their turn", false, command, 20ms, {}, true, {{1, 0}, {2, 0}}},
      {"a late acknowledge of a silent frame is set aside before the next", false, command, 1150ms, {}, false,
       {{1, 31}, {2, 31}}},
      {"a late acknowledge, then the next one's own", false, block, 1150ms, {}, true, {{1, 31}, {2, kUnconfirmed}}},
      {"a late acknowledge that lands on a block on the line fails it", false, block, 2000ms, {}, true,
       {{1, 31}, {2, 30}}},
      {"the first copy of a line lands on a block on the line and fails it", false, block, 20ms, 300ms, false,
       {{1, 0}, {2, 30}}},
      {"a copy is set aside before a short message", false, command, 20ms, 300ms, false, {{1, 0}, {2, 31}}},
      {"a copy is set aside before a short message, on a line that has shown a stray", true, command, 20ms, 300ms,
       false, {{1, kUnconfirmed}, {2, 31}}},
      {"a copy that lands on a block on the line fails it", true, block, 20ms, 300ms, false,
       {{1, kUnconfirmed}, {2, 30}}},
      {"a copy that lands on a block fails it, answered or not", true, block, 20ms, 300ms, true,
       {{1, kUnconfirmed}, {2, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.wary) port->ArriveAt(clock.now, {0x00, 0x7F, 0x00});
    Queue({0x40, 0x42}, 0, 1);
    Queue(c.second, 0, 2);
    if (c.firstAnswer == Duration::zero()) {
      Reply({});
    } else {
      Reply(kAck, c.firstAnswer, c.copy);
    }
    Reply(c.secondAnswered ? kAck : Bytes{});
    RunCycles(2);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_TRUE(Delivered().empty());
  }
}

// A copy is the same bytes as its answer: a short frame, whose acknowledge could be taken for a
// copy of the last one, waits until such a copy would have been seen as it goes; a block is on
// the line long enough to be looked at for it while it goes, and leaves at once; after a data
// reply, which no acknowledge copies, nothing waits.
TEST_F(PollCycleTest, AShortFrameWaitsOutTheCopyWindowOfTheLastAcknowledge) {
  const Bytes request = {0x40, 0x33, 3, 0, 0, 0, 0x7F, 1};  // an upload's block request
  Bytes block = {0x40, 0x34, 3, 1, 0x00, 0x01};
  block.resize(138, 0x5A);
  const Bytes data = {0x40, 0x52, 0x92};
  struct Case {
    const char* name;
    Bytes pollAnswer;
    Bytes message;
    std::optional<Duration> afterTheAnswer;  // from the poll's answer's beginning; none: at once
  };
  const Duration copyWindow = LinkOptions{}.copyWindow;
  // A copy begins within the copy window and is seen a byte and the port's hand-over (four
  // bytes) later; the request, nine bytes long, is looked at as it goes.
  const Case cases[] = {
      {"a request after an acknowledge", kAck, request,
       copyWindow + FakeLine::WireTime(5) - std::max(Duration::zero(), FakeLine::WireTime(request.size() + 1 - 4))},
      {"a block after an acknowledge", kAck, block, std::nullopt},
      {"a request after a data reply", data, request, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    PollCycle cycle = NewCycle();
    Reply(c.pollAnswer);
    cycle.Run();
    const Duration answerBegan = port->writeTimes[0] + FakeLine::WireTime(kPoll.size()) + FakeLine::kTurnaround;
    const Duration readEnd = clock.now;
    Queue(c.message, 0, 1);
    Reply(kAck);
    cycle.Run();
    ASSERT_EQ(port->writeTimes.size(), 2u);
    if (c.afterTheAnswer) {
      EXPECT_EQ(port->writeTimes[1] - answerBegan, *c.afterTheAnswer);
    } else {
      EXPECT_EQ(port->writeTimes[1], readEnd);
    }
    EXPECT_EQ(reports.statuses.back(), (Reported{1, 0}));
  }
}

// A link that looks at the line late, once its frame has left, may find the frame's own answer
// already there: when no stray may come, it is the answer, our echo ahead of it left out; and
// bytes beyond what the answer can have brought by then began before the frame ended, however
// late they are seen. (The poll before each frame is answered with data, which no acknowledge
// copies: the frame goes at once.)
TEST_F(PollCycleTest, ALateLookAtTheLineIsNoProofEitherWay) {
  const Bytes reply = BlockReply(3, 1);
  const Bytes command = {0x40, 0x42};
  Bytes block = {0x40, 0x34, 3, 1, 0x00, 0x01};
  block.resize(138, 0x5A);  // on the line for longer than the copy window
  struct Case {
    const char* name;
    bool wary;
    bool echo;
    Bytes message;               // sequence 7; empty: a poll
    Duration lookLate;
    Bytes answer;                // 20 ms after the frame
    std::optional<Bytes> stray;  // comes 10 ms before the frame ends
    std::vector<Reported> statuses;
    std::vector<Bytes> delivered;
  };
  const Case cases[] = {
      {"poll, acknowledge", false, false, {}, 50ms, kAck, {}, {{0, 0}}, {}},
      {"poll on an echoing line, acknowledge", false, true, {}, 50ms, kAck, {}, {{0, 0}}, {}},
      {"poll on an echoing line that has shown a stray, block reply", true, true, {}, 700ms, reply, {}, {}, {reply}},
      {"message, acknowledge", false, false, command, 50ms, kAck, {}, {{7, 0}}, {}},
      {"message on an echoing line, acknowledge", false, true, command, 50ms, kAck, {}, {{7, 0}}, {}},
      {"message on a line that has shown a stray, acknowledge: unconfirmed", true, true, command, 50ms, kAck, {},
       {{7, LINKBUS_STATUS_GOOD_UNCONFIRMED}}, {}},
      {"block sent at once on a line that has shown a stray, none on it, acknowledge: unconfirmed", true, true, block,
       50ms, kAck, {}, {{7, LINKBUS_STATUS_GOOD_UNCONFIRMED}}, {}},
      // Read as one, a stray and the acknowledge are the acknowledge and its copy: a stray no
      // earlier frame explains, beyond the bounds, leaves it for the caller to confirm.
      {"message, a stray and the acknowledge read as one: unconfirmed", false, false, command, 50ms, kAck, kAck,
       {{7, LINKBUS_STATUS_GOOD_UNCONFIRMED}}, {}},
      {"message the panel did not hear, a stray seen after a byte's time", false, true, command, 5ms, {}, kAck,
       {{7, 30}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.wary) port->ArriveAt(clock.now, {0x00, 0x7F, 0x00});
    PollCycle cycle = NewCycle();
    Reply({0x40, 0x52, 0x92});
    cycle.Run();  // a poll, answered
    Delivered();
    reports = RecordedReports{};
    if (c.echo) port->echo = WholeEcho;
    port->lookLate = c.lookLate;
    if (!c.message.empty()) Queue(c.message, 0, 7);
    const size_t frameLength = c.message.empty() ? kPoll.size() : c.message.size() + 1;
    if (c.stray) port->ArriveAt(clock.now + FakeLine::WireTime(frameLength) - 10ms, *c.stray);
    Reply(c.answer);
    cycle.Run();
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), c.delivered);
  }
}

// A copy of an answer that lands on a block, even the first copy of a line, is seen while the
// block is still on the line: a late look once it has left cannot take it for the block's
// answer. Without a copy, the block's own acknowledge counts however late that look.
TEST_F(PollCycleTest, ACopyThatLandsOnABlockIsSeenBeforeTheBlockHasLeft) {
  Bytes block = {0x40, 0x34, 3, 1, 0x00, 0x01};
  block.resize(138, 0x5A);  // on the line for longer than the copy window
  struct Case {
    const char* name;
    bool copied;  // the line gives the first message's acknowledge again 300 ms later
    bool heard;   // the panel took the block and acknowledged it
    Duration lookLate;
    Reported blockStatus;
  };
  const Case cases[] = {
      {"no copy, looked at in time", false, true, 0ms, {2, 0}},
      {"no copy, looked at late", false, true, 300ms, {2, 0}},
      {"a copy, the block not heard, looked at in time", true, false, 0ms, {2, 30}},
      {"a copy, the block not heard, looked at late", true, false, 300ms, {2, 30}},
      {"a copy, the block heard, looked at late", true, true, 300ms, {2, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    PollCycle cycle = NewCycle();
    Queue({0x40, 0x42}, 0, 1);
    Queue(block, 0, 2);
    Reply(kAck, FakeLine::kTurnaround, c.copied ? 300ms : Duration::zero());
    Reply(c.heard ? kAck : Bytes{});
    cycle.Run();
    port->lookLate = c.lookLate;
    cycle.Run();
    EXPECT_EQ(reports.statuses, (std::vector<Reported>{{1, 0}, c.blockStatus}));
  }
}

// An answer is read until the line falls quiet and judged whole: bytes beyond the length of its
// kind make it damaged, however well the first ones add up; a reply is handed on at its full
// length, never cut to the length expected.
TEST_F(PollCycleTest, AnAnswerIsJudgedAtItsFullLength) {
  const Bytes block = BlockReply(3, 1);
  Bytes inserted = block;  // four bytes that keep the sum, in the middle
  inserted.insert(inserted.begin() + 60, {0x01, 0xFF, 0x02, 0xFE});
  Bytes trailing = block;
  trailing.insert(trailing.end(), {0x00, 0x7F});
  struct Case {
    const char* name;
    std::vector<std::pair<Duration, Bytes>> parts;  // after the poll has left
    std::vector<Reported> statuses;
    std::vector<Bytes> delivered;
  };
  const Case cases[] = {
      {"a block reply", {{20ms, block}}, {}, {block}},
      {"a block reply with bytes inside it", {{20ms, inserted}}, {}, {inserted}},
      {"a block reply with noise behind it", {{20ms, trailing}}, {{0, 30}}, {}},
      {"a block reply, then noise before the line falls quiet", {{20ms, block}, {90ms, {0x7F}}}, {{0, 30}}, {}},
      {"an acknowledge in two pieces", {{20ms, {0xFF, 0xFF}}, {90ms, {0xFE}}}, {{0, 0}}, {}},
      {"an acknowledge, then noise", {{20ms, kAck}, {90ms, {0x00, 0x7F}}}, {{0, 30}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    for (const auto& [after, bytes] : c.parts) port->ArriveAt(FakeLine::WireTime(kPoll.size()) + after, bytes);
    RunCycles(1);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_EQ(Delivered(), c.delivered);
  }
}

// Our own frame comes back whole or in part, whatever the RTS setting: the head lost, the tail
// late (with manual RTS after the turn-round), nothing of it taken for an answer; and an answer
// that happens to begin like the rest of the frame is still the answer.
TEST_F(PollCycleTest, OurOwnEchoWholeOrInPartIsNoAnswer) {
  const auto headLost = [](const Bytes& frame) { return Bytes(frame.begin() + 1, frame.end()); };
  const LinkOptions manualRts{HARDWARE_485_RTS_SWITCHED, true};
  const LinkOptions noRts{HARDWARE_485_NO_RTS, false};
  struct Case {
    const char* name;
    LinkOptions options;
    std::function<Bytes(const Bytes&)> echo;
    size_t tailBytes;  // the echo's last bytes that come 50 ms after the frame has left
    Bytes answer;
    std::vector<Reported> statuses;
  };
  const Case cases[] = {
      {"whole, default", {}, WholeEcho, 0, kAck, {{7, 0}}},
      {"whole, manual RTS", manualRts, WholeEcho, 0, kAck, {{7, 0}}},
      {"first byte lost, default", {}, headLost, 0, kAck, {{7, 0}}},
      {"first byte lost, no RTS switching", noRts, headLost, 0, kAck, {{7, 0}}},
      {"first byte lost, nothing else", {}, headLost, 0, {}, {{7, 31}}},
      {"last two bytes late, manual RTS", manualRts, WholeEcho, 2, kAck, {{7, 0}}},
      {"last two bytes late, manual RTS, nothing else", manualRts, WholeEcho, 2, {}, {{7, 31}}},
      {"last two bytes late, default", {}, WholeEcho, 2, kAck, {{7, 0}}},
      {"last two bytes late, default, nothing else", {}, WholeEcho, 2, {}, {{7, 31}}},
      {"first and last bytes lost", {}, [](const Bytes& f) { return Bytes(f.begin() + 1, f.end() - 1); }, 0, kAck,
       {{7, 0}}},
  };
  // The frame ends in FF FF FE 01 and its checksum: an acknowledge begins like that rest.
  const Bytes message = {0x40, 0x61, 0x00, 0xFF, 0xFF, 0xFE, 0x01};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    port->echo = c.echo;
    port->echoTailBytes = c.tailBytes;
    port->echoTailDelay = 50ms;
    Queue(message, 0, 7);
    Reply(c.answer, 80ms);
    RunCycles(1, c.options);
    EXPECT_EQ(reports.statuses, c.statuses);
    EXPECT_TRUE(Delivered().empty());
  }
}

// A quiet line is no line that does not fall quiet: with read time-outs of zero (no late window)
// the message after a silent poll waits out the port's hand-over, however that compares with the
// settle's bound, and goes.
TEST_F(PollCycleTest, AQuietLineNeverFailsTheSettle) {
  LinkOptions zero;
  zero.answerWait = zero.lateWindow = zero.copyWindow = zero.quietTime = Duration::zero();
  PollCycle cycle = NewCycle(zero);
  cycle.Run();  // a poll, unanswered
  Queue({0x40, 0x42}, 0, 7);
  cycle.Run();
  ASSERT_EQ(port->written.size(), 2u);
  EXPECT_EQ(port->written[1], (Bytes{0x40, 0x42, 0x82}));
}

// A line that never falls quiet keeps any frame from going: settling it has a bound, past which
// the cycle fails with the message unsent (a poll's too), as any failed cycle does, so that the
// caller counts it rather than wait without end.
TEST_F(PollCycleTest, ALineThatNeverFallsQuietFailsTheCycleWithinItsBound) {
  for (const bool message : {true, false}) {
    SCOPED_TRACE(message ? "a message" : "a poll");
    Fresh();
    for (int i = 0; i < 400; ++i) port->ArriveAt(Duration(50ms) * i, {0x00});  // all along
    if (message) Queue({0x40, 0x42}, 0, 7);
    RunCycles(1);
    EXPECT_TRUE(port->written.empty());
    EXPECT_EQ(reports.statuses, (std::vector<Reported>{{static_cast<uint16_t>(message ? 7 : 0), 31}}));
    EXPECT_LE(clock.now, LinkOptions{}.lateWindow + FakeLine::WireTime(4) + 150ms);
    EXPECT_EQ(transmit.FrontLength(), 0u);
  }
}
