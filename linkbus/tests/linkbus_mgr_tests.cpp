#include <gtest/gtest.h>

#include <prolarch/linkbus/linkbus_mgr.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "pseudo_terminal.h"
#include "queue_dispatcher.h"
#include "scripted_peer.h"
#include "test_message.h"

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

namespace {
const Bytes kPoll = {0xFE, 0xFE, 0xFC};
const Bytes kAck = {0xFF, 0xFF, 0xFE};
const Bytes kSystemRequest = {0x40, 0x42};
const Bytes kSystemRequestFrame = {0x40, 0x42, 0x82};
const Bytes kSystemReply = WithChecksum({0x40, 0x52, 0x07, 0x03, 0x00, 0x11});

// Short read time-outs keep a silent cycle at 100 ms.
const COMMTIMEOUTS kQuick = {.readIntervalTimeout = 20, .readTotalTimeoutConstant = 100};
// No read time-out at all: every read waits for the panel, however long.
const COMMTIMEOUTS kBlocking = {};
// A line fast enough that the frames' wire time does not count.
const DCB kFastLine = {.baudRate = 115200};
constexpr std::chrono::nanoseconds kFastByteTime{1'000'000'000LL * 10 / 115200};

struct StatusCall {
  unsigned char first;
  uint32_t sequence;
  unsigned char status;
  bool operator==(const StatusCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StatusCall& c) {
  return out << "{" << int(c.first) << ", " << c.sequence << ", " << int(c.status) << "}";
}

// What the callbacks saw; they must run on the thread that connected.
struct Observed {
  std::thread::id connectingThread;
  bool offThread = false;
  std::vector<StatusCall> statuses;
  std::vector<Bytes> frames;
  int otherStatusCalls = 0;
} observed;

void OnStatus(unsigned char first, uint32_t sequence, unsigned char status) {
  observed.offThread |= std::this_thread::get_id() != observed.connectingThread;
  observed.statuses.push_back({first, sequence, status});
}

void OnOtherStatus(unsigned char, uint32_t, unsigned char) { ++observed.otherStatusCalls; }

void OnMessage(KVN_MESSAGE* message) {
  observed.offThread |= std::this_thread::get_id() != observed.connectingThread;
  EXPECT_EQ(message->dataPtr, message->data);
  EXPECT_EQ(message->sequence, 0);
  observed.frames.emplace_back(message->dataPtr, message->dataPtr + message->length);
}

class LogList final : public LINKBUS_LOG_LIST {
public:
  void InsertAtTop(const std::string& line) override {
    offThread |= std::this_thread::get_id() != observed.connectingThread;
    lines.insert(lines.begin(), line);
  }
  std::vector<std::string> lines;
  bool offThread = false;
};

size_t OpenDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

class LinkOnPty : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("PROLARCH_COM1", pty.DevicePath().c_str(), 1);
    observed = Observed{};
    observed.connectingThread = std::this_thread::get_id();
  }

  void TearDown() override {
    LINKBUS_MGR::Disconnect();
    dispatcher.PumpPending();
    peer.reset();
    EXPECT_FALSE(observed.offThread || list.offThread) << "a callback ran off the connecting thread";
  }

  void StartPeer(ScriptedPeer::Script script, std::chrono::milliseconds delay = 15ms,
                 std::chrono::nanoseconds byteTime = ScriptedPeer::kByteTimeAt2400) {
    peer = std::make_unique<ScriptedPeer>(pty, std::move(script), delay, byteTime);
  }

  bool Connect(const COMMTIMEOUTS& timeouts = kQuick, const DCB* dcb = nullptr,
               LINKBUS_STATUS_CALLBACK status = OnStatus, HARDWARE_485 hardware = HARDWARE_485_RTS_SWITCHED) {
    return LINKBUS_MGR::Connect(status, OnMessage, 1, &timeouts, dcb, hardware, false, dispatcher);
  }

  uint16_t Send(const Bytes& encoded, int32_t expectReply) {
    return LINKBUS_MGR::DataRequest(TestMessage(encoded), expectReply);
  }

  bool StatusArrived(uint32_t sequence) {
    for (const StatusCall& call : observed.statuses) {
      if (call.sequence == sequence) return true;
    }
    return false;
  }

  PseudoTerminal pty;
  QueueDispatcher dispatcher;
  LogList list;  // lines posted before a disconnect still reach it afterwards
  // What a peer's script keeps between frames; it outlives the peer.
  std::atomic<bool> answering{true};
  std::atomic<bool> requestSeen{false};
  std::atomic<int> turn{0};
  std::unique_ptr<ScriptedPeer> peer;
};

ScriptedPeer::Bytes Silence(const ScriptedPeer::Bytes&) { return {}; }
}  // namespace

TEST_F(LinkOnPty, ConnectThatFailsLeavesNothingOpen) {
  char plainFile[] = "/tmp/linkbus-plain-XXXXXX";
  const int fd = ::mkstemp(plainFile);
  ASSERT_GE(fd, 0);
  ::close(fd);
  DCB unusable;
  unusable.baudRate = 12345;
  struct Case {
    const char* name;
    std::string device;
    const DCB* dcb;
  };
  const Case cases[] = {
      {"no such device", "/nonexistent/ttyS9", nullptr},
      {"not a terminal", plainFile, nullptr},
      {"set-up fails after the port opened", pty.DevicePath(), &unusable},
  };
  for (const Case& c : cases) {
    ::setenv("PROLARCH_COM1", c.device.c_str(), 1);
    const size_t before = OpenDescriptors();
    EXPECT_FALSE(Connect(kQuick, c.dcb)) << c.name;
    EXPECT_TRUE(LINKBUS_MGR::PortFault().starts_with("COM1 (" + c.device + "): ")) << LINKBUS_MGR::PortFault();
    EXPECT_GT(LINKBUS_MGR::PortFault().size(), ("COM1 (" + c.device + "): ").size()) << "with the reason";
    EXPECT_EQ(OpenDescriptors(), before) << c.name;
    EXPECT_EQ(Send(kSystemRequest, 0), 0) << c.name << ": not connected";
  }
  std::remove(plainFile);
  EXPECT_FALSE(LINKBUS_MGR::Connect(OnStatus, OnMessage, 9, &kQuick, nullptr, HARDWARE_485_NO_RTS, false, dispatcher))
      << "COM9 names no device";
  EXPECT_EQ(LINKBUS_MGR::PortFault(), "COM9: no such port");

  ::setenv("PROLARCH_COM1", pty.DevicePath().c_str(), 1);
  EXPECT_TRUE(Connect()) << "the failed attempt let go of the port";
  EXPECT_EQ(LINKBUS_MGR::PortFault(), "") << "a good connection has no fault";
}

TEST_F(LinkOnPty, MessageGoesOutWithItsChecksumAndItsStatusComesOnTheConnectingThread) {
  // The panel answers well after the frame has left: a busy machine may look at the line late.
  StartPeer([](const Bytes&) { return kAck; }, 60ms);
  // However late the acknowledge comes on a busy machine, it comes within the read; however
  // soon after the frame, even before the port has lowered RTS again, it is read.
  const COMMTIMEOUTS patient = {.readIntervalTimeout = 20, .readTotalTimeoutConstant = 5000};
  ASSERT_TRUE(Connect(patient));
  ASSERT_TRUE(peer->WaitFor(kPoll, 1, 2s)) << "an idle link polls";

  const uint16_t sequence = Send(kSystemRequest, 0);
  ASSERT_NE(sequence, 0);
  ASSERT_TRUE(dispatcher.PumpUntil([&] { return StatusArrived(sequence); }));
  EXPECT_TRUE(std::ranges::find(observed.statuses, StatusCall{0, sequence, 0}) != observed.statuses.end())
      << ::testing::PrintToString(observed.statuses);
  EXPECT_EQ(peer->Count(kSystemRequestFrame), 1u) << ::testing::PrintToString(peer->Frames());
}

TEST_F(LinkOnPty, ReplyFrameReachesTheMessageCallbackOnTheConnectingThread) {
  // The panel answers the request, and again on later polls should its answer be lost.
  StartPeer([&](const Bytes& frame) {
    if (frame == kSystemRequestFrame) requestSeen = true;
    return requestSeen && answering ? kSystemReply : Bytes{};
  });
  ASSERT_TRUE(Connect());
  const uint16_t sequence = Send(kSystemRequest, 0);
  ASSERT_NE(sequence, 0);
  ASSERT_TRUE(dispatcher.PumpUntil([&] { return !observed.frames.empty(); }));
  answering = false;
  EXPECT_EQ(observed.frames.front(), kSystemReply);
}

// A converter without echo suppression gives every frame back ahead of the panel's answer.
TEST_F(LinkOnPty, OverALineThatEchoesEveryFrameGetsItsOwnAnswer) {
  // Echo and answer come together, well after the frame has left: a busy machine may look at
  // the line late.
  StartPeer(
      [&](const Bytes& frame) {
        Bytes heard = frame;
        if (frame == kSystemRequestFrame) requestSeen = true;
        const Bytes& answer = frame == kPoll && requestSeen && answering ? kSystemReply : kAck;
        heard.insert(heard.end(), answer.begin(), answer.end());
        return heard;
      },
      60ms);
  // However late the answer comes on a busy machine, it comes within the read.
  ASSERT_TRUE(Connect({.readIntervalTimeout = 20, .readTotalTimeoutConstant = 5000}));
  const uint16_t sequence = Send(kSystemRequest, 0);
  ASSERT_TRUE(dispatcher.PumpUntil([&] { return StatusArrived(sequence) && !observed.frames.empty(); }));
  answering = false;
  EXPECT_TRUE(std::ranges::find(observed.statuses, StatusCall{0, sequence, 0}) != observed.statuses.end())
      << ::testing::PrintToString(observed.statuses);
  for (const StatusCall& call : observed.statuses) EXPECT_EQ(call.status, 0) << call;
  EXPECT_EQ(observed.frames.front(), kSystemReply);
}

TEST_F(LinkOnPty, SilenceAfterAMessageIsNoReplyWhetherOrNotOneWasAsked) {
  StartPeer(Silence);
  ASSERT_TRUE(Connect());
  const uint16_t expecting = Send(kSystemRequest, 1);
  const uint16_t notExpecting = Send(kSystemRequest, 0);
  ASSERT_TRUE(dispatcher.PumpUntil([&] { return observed.statuses.size() >= 2; }));
  EXPECT_EQ(observed.statuses, (std::vector<StatusCall>{{0, expecting, 31}, {0, notExpecting, 31}}));
}

TEST_F(LinkOnPty, DisconnectDuringABlockedReadReturnsPromptly) {
  StartPeer(Silence);
  ASSERT_TRUE(Connect(kBlocking));
  ASSERT_TRUE(peer->WaitFor(kPoll, 1, 2s));
  std::this_thread::sleep_for(20ms);  // the link now waits in its read, without a deadline

  const auto start = std::chrono::steady_clock::now();
  LINKBUS_MGR::Disconnect();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  EXPECT_TRUE(Connect()) << "the port was closed";
}

TEST_F(LinkOnPty, MessagesQueuedAtDisconnectAreNeverSent) {
  StartPeer(Silence);
  ASSERT_TRUE(Connect(kBlocking));
  ASSERT_TRUE(peer->WaitFor(kPoll, 1, 2s));
  for (int i = 0; i < 3; ++i) EXPECT_NE(Send(kSystemRequest, 1), 0);
  LINKBUS_MGR::Disconnect();

  ASSERT_TRUE(Connect());
  ASSERT_TRUE(peer->WaitFor(kPoll, 4, 3s));
  LINKBUS_MGR::Disconnect();
  dispatcher.PumpPending();
  EXPECT_EQ(peer->Count(kSystemRequestFrame), 0u);
  EXPECT_TRUE(observed.statuses.empty());
}

TEST_F(LinkOnPty, FramesNotDeliveredBeforeDisconnectAreDropped) {
  StartPeer([&](const Bytes&) { return answering ? kSystemReply : Bytes{}; });
  ASSERT_TRUE(Connect());
  // Received and announced, but not yet handed over.
  ASSERT_TRUE(dispatcher.WaitForPosted(5s));
  answering = false;
  std::this_thread::sleep_for(50ms);  // an answer on its way lands before the disconnect
  LINKBUS_MGR::Disconnect();
  dispatcher.PumpPending();
  EXPECT_TRUE(observed.frames.empty());

  ASSERT_TRUE(Connect());
  ASSERT_TRUE(peer->WaitFor(kPoll, peer->Count(kPoll) + 2, 3s));
  dispatcher.PumpPending();
  EXPECT_TRUE(observed.frames.empty()) << "the next Connect dropped them";
}

TEST_F(LinkOnPty, LogLinesReachTheListOnTheConnectingThread) {
  StartPeer([](const Bytes& frame) { return frame == kPoll ? kAck : Bytes{}; });
  ASSERT_TRUE(LINKBUS_MGR::SetDebugLogging(true, true, &list));
  ASSERT_TRUE(Connect());
  auto logged = [&](const std::string& tail) {
    for (const std::string& line : list.lines) {
      if (line.ends_with(tail)) return true;
    }
    return false;
  };
  EXPECT_TRUE(dispatcher.PumpUntil([&] { return logged("TX: FE FE FC ") && logged("RX: FF FF FE "); }));
  EXPECT_FALSE(list.offThread);
}

TEST_F(LinkOnPty, AListThatEndsIsWrittenIntoNoMore) {
  StartPeer([](const Bytes& frame) { return frame == kPoll ? kAck : Bytes{}; });
  {
    LogList shortLived;
    ASSERT_TRUE(LINKBUS_MGR::SetDebugLogging(true, true, &shortLived));
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(dispatcher.PumpUntil([&] { return !shortLived.lines.empty(); }));
    ASSERT_TRUE(peer->WaitFor(kPoll, peer->Count(kPoll) + 2, 3s)) << "more lines are on their way";
  }
  const size_t polls = peer->Count(kPoll);
  dispatcher.PumpUntil([&] { return peer->Count(kPoll) >= polls + 3; });
  EXPECT_FALSE(LINKBUS_MGR::SetDebugLogging(true, true, nullptr)) << "no list is known any more";
  LINKBUS_MGR::SetDebugLogging(false, false, nullptr);
}

TEST(LinkbusLogging, SwitchesOnOnlyWithAListAndKeepsTheListItWasGiven) {
  LogList list;
  struct Step {
    bool on;
    LINKBUS_LOG_LIST* list;
    bool result;
  };
  const Step steps[] = {
      {true, nullptr, false},  // no list known yet
      {false, nullptr, true},
      {true, &list, true},
      {false, nullptr, true},
      {true, nullptr, true},  // the list given before is kept
  };
  for (const Step& step : steps) EXPECT_EQ(LINKBUS_MGR::SetDebugLogging(step.on, false, step.list), step.result);
  LINKBUS_MGR::SetDebugLogging(false, false, nullptr);
}

TEST_F(LinkOnPty, AProcessThatEndsWhileConnectedEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StartPeer([](const Bytes& frame) { return frame == kPoll ? kAck : Bytes{}; });
        if (!Connect()) std::exit(2);
        Send(kSystemRequest, 0);
        peer->WaitFor(kPoll, 2, 2s);
        peer.reset();  // the test's far end goes; the link still polls
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(LinkOnPty, ALineThatHangsUpFailsEachCycleNoFasterThanTheReadTimeOutAndSaysWhy) {
  StartPeer(Silence);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(peer->WaitFor(kPoll, 1, 2s));
  peer.reset();
  pty.CloseMaster();
  const uint16_t sequence = Send(kSystemRequest, 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(dispatcher.PumpUntil([&] { return StatusArrived(sequence); }));
  EXPECT_EQ(LINKBUS_MGR::PortFault(), "COM1 (" + pty.DevicePath() + "): Input/output error");

  dispatcher.PumpUntil([] { return false; }, 1000ms);
  LINKBUS_MGR::Disconnect();
  dispatcher.PumpPending();
  // Each failed cycle reports a failed write and a failed read, and lasts at least the read's
  // 100 ms in all.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LE(observed.statuses.size(), 2 * (static_cast<size_t>(elapsed / 100ms) + 2))
      << ::testing::PrintToString(observed.statuses);
  EXPECT_TRUE(std::ranges::find(observed.statuses, StatusCall{0, sequence, 1}) != observed.statuses.end());
  EXPECT_TRUE(std::ranges::find(observed.statuses, StatusCall{0, 0, 31}) != observed.statuses.end());
}

TEST_F(LinkOnPty, ACallerThatFallsBehindHoldsTheLinkBackAndCanStillDisconnect) {
  StartPeer([](const Bytes& frame) { return frame == kPoll ? kAck : Bytes{}; }, 0ms, kFastByteTime);
  const COMMTIMEOUTS fast = {.readIntervalTimeout = 2, .readTotalTimeoutConstant = 5};
  ASSERT_TRUE(Connect(fast, &kFastLine));
  // Every acknowledged poll posts a status; nobody runs them.
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (dispatcher.Pending() < 256 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(dispatcher.Pending(), 256u);
  const size_t polls = peer->Count(kPoll);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(peer->Count(kPoll), polls) << "the link waits for the caller";

  ASSERT_TRUE(dispatcher.PumpUntil([&] { return observed.statuses.size() > 300; })) << "and goes on when it catches up";
  const auto start = std::chrono::steady_clock::now();
  LINKBUS_MGR::Disconnect();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(LinkOnPty, SecondConnectIsRefusedAndChangesNothing) {
  StartPeer([](const Bytes& frame) { return frame[0] == 0x40 ? kAck : Bytes{}; });
  ASSERT_TRUE(Connect());
  PseudoTerminal otherPty;
  ::setenv("PROLARCH_COM1", otherPty.DevicePath().c_str(), 1);
  EXPECT_FALSE(Connect(kQuick, nullptr, OnOtherStatus));

  const uint16_t sequence = Send(kSystemRequest, 0);
  ASSERT_TRUE(dispatcher.PumpUntil([&] { return StatusArrived(sequence); }));
  EXPECT_EQ(observed.otherStatusCalls, 0);
  EXPECT_TRUE(peer->WaitFor(kSystemRequestFrame, 1, 2s)) << "still on the first port";
}

TEST_F(LinkOnPty, DataRequestQueuesOnlyWhileConnectedAndOnlyWhatFits) {
  EXPECT_EQ(Send(kSystemRequest, 0), 0);
  StartPeer(Silence);
  ASSERT_TRUE(Connect());
  const uint16_t first = Send(kSystemRequest, 0);
  EXPECT_EQ(Send(Bytes(260, 0x40), 0), 0) << "no room for the checksum";
  const uint16_t second = Send(kSystemRequest, 0);
  EXPECT_EQ(second, static_cast<uint16_t>(first == 65535 ? 1 : first + 1)) << "the refused one used no number";
  ASSERT_TRUE(dispatcher.PumpUntil([&] { return StatusArrived(second); }));
  EXPECT_EQ(observed.statuses, (std::vector<StatusCall>{{0, first, 31}, {0, second, 31}}));

  LINKBUS_MGR::Disconnect();
  LINKBUS_MGR::Disconnect();
  EXPECT_EQ(Send(kSystemRequest, 0), 0);
}

// Many cycles with traffic both ways while the caller queues, pumps and switches logging;
// run under ThreadSanitizer by scripts/tsan-test.
TEST_F(LinkOnPty, ManyPollCyclesWithTrafficBothWays) {
  StartPeer(
      [&](const Bytes& frame) {
        switch (turn++ % 3) {
          case 0: return kAck;
          case 1: return frame == kPoll ? kSystemReply : kAck;
          default: return Bytes{};
        }
      },
      0ms, kFastByteTime);
  const COMMTIMEOUTS fast = {.readIntervalTimeout = 2, .readTotalTimeoutConstant = 5};
  ASSERT_TRUE(Connect(fast, &kFastLine));

  std::vector<uint16_t> sent;
  // After an acknowledge or a silence a cycle waits out the port's hand-over time (its floor is
  // tens of milliseconds, whatever the line's speed): a few hundred cycles take seconds.
  for (int round = 0; peer->Frames().size() < 200 && round < 20000; ++round) {
    if (round % 3 == 0) sent.push_back(Send({0x40, 0x61, static_cast<uint8_t>(round)}, round % 2));
    if (round % 50 == 0) LINKBUS_MGR::SetDebugLogging(round % 100 == 0, true, &list);
    dispatcher.PumpUntil([] { return false; }, 1ms);
  }
  LINKBUS_MGR::Disconnect();
  dispatcher.PumpPending();
  EXPECT_GE(peer->Frames().size(), 200u);

  uint32_t last = 0;
  for (const StatusCall& call : observed.statuses) {
    if (call.sequence == 0) continue;  // a poll's cycle, or a failed read
    EXPECT_GT(call.sequence, last) << "statuses come in the order the messages were sent";
    last = call.sequence;
  }
  EXPECT_FALSE(observed.statuses.empty());
  for (const Bytes& frame : observed.frames) EXPECT_EQ(frame, kSystemReply);
}
