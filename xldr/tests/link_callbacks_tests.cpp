#include <gtest/gtest.h>

#include <prolarch/xldr/link_callbacks.h>
#include <prolarch/xldr/own_strings.h>
#include <prolarch/xldr/transfer_operation.h>

#include <tuple>
#include <vector>

#include "manager_fixture.h"
#include "recording_log.h"

namespace {
// Records what the callbacks hand on.
class ListeningOperation final : public TransferOperation {
public:
  explicit ListeningOperation(TransferManager& manager) : TransferOperation(manager, 9) {}
  void OnDataStatus(unsigned char, uint32_t sequence, unsigned char status) override {
    statuses.emplace_back(sequence, status);
  }
  void OnMessage(const KVN_MESSAGE* frame) override { frames.push_back(frame->length); }
  void Pump() override {}
  XLDR_OP_RESULT Abort() override { return XLDR_OP_IDLE; }
  bool IsIdle() const override { return idle; }
  XLDR_OP_RESULT InitXldrOperation(uint32_t, uint8_t, uint8_t, uint32_t) override { return XLDR_OP_STARTED; }
  void OnSaveStep(uint32_t, int32_t) override {}
  void OnLoadStep(uint32_t, int32_t) override {}
  void ComputeBlockTotal() override {}

  std::vector<std::tuple<uint32_t, unsigned char>> statuses;
  std::vector<uint32_t> frames;
  bool idle = false;  // running
};

// A link whose port fails as the test says.
class FailingPortLink final : public LinkSender {
public:
  uint16_t DataRequest(const USER_DATA&) override { return 0; }
  std::string PortFault() override { return fault; }
  std::string fault;
};

struct LinkCallbacksTest : ::testing::Test {
  ManagerFixture fixture;
  RecordingLog log;
  FailingPortLink link;
  LinkCallbacks callbacks{log, link};
  ListeningOperation operation{fixture.manager};

  void SetUp() override { callbacks.SetCurrentOperation(&operation, 9); }
};

TEST_F(LinkCallbacksTest, FiftyBadCyclesInARowMakeOneLineOfTheirKind) {
  struct Case {
    unsigned char status;
    uint32_t text;
  };
  for (const Case c : {Case{LINKBUS_STATUS_NO_REPLY, xldr_text::kPanelNotResponding},
                       Case{LINKBUS_STATUS_BAD_REPLY, xldr_text::kBadChecksums}}) {
    log.lines.clear();
    operation.statuses.clear();
    for (int i = 0; i < 49; ++i) callbacks.OnCommStatus(0, 7, c.status);
    EXPECT_TRUE(log.lines.empty());
    callbacks.OnCommStatus(0, 7, c.status);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].id, c.text);
    EXPECT_EQ(log.lines[0].source, TextSource::Own);
    EXPECT_EQ(log.lines[0].colour, LogColour::Error);
    EXPECT_EQ(log.lines[0].node, 9);
    // The count starts again: the next line needs fifty more.
    for (int i = 0; i < 49; ++i) callbacks.OnCommStatus(0, 7, c.status);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(operation.statuses.size(), 99u);  // every bad status reaches the operation
    callbacks.Taken();
  }
}

// Damaged and missing answers to one request add up whatever the panel acknowledges and sends
// between them; only the awaited answer, taken, ends the run of them.
TEST_F(LinkCallbacksTest, OnlyTheAwaitedAnswerTakenClearsTheCount) {
  KVN_MESSAGE frame;
  frame.length = 3;
  for (int i = 0; i < 25; ++i) {
    callbacks.OnCommStatus(0, 7, LINKBUS_STATUS_GOOD);  // the request acknowledged
    callbacks.OnCommStatus(0, 0, LINKBUS_STATUS_GOOD);  // a poll's
    callbacks.OnCommMessage(&frame);                    // a frame the operation did not take
    if (i % 2 == 0) {
      callbacks.OnCommStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);  // its answer damaged
    } else {
      callbacks.Missing();  // or missing
    }
    callbacks.Wrong();  // another run than the one asked
  }
  EXPECT_EQ(log.Count(xldr_text::kBadChecksums), 1u);
  EXPECT_EQ(operation.frames.size(), 25u);

  callbacks.Taken();
  for (int i = 0; i < 49; ++i) callbacks.Missing();
  EXPECT_EQ(log.Count(xldr_text::kPanelNotResponding), 0u);
  callbacks.Missing();
  EXPECT_EQ(log.Count(xldr_text::kPanelNotResponding), 1u);
}

// A reply whose checksum holds but whose length is not its kind's gained or lost bytes on the
// line: counted like a bad checksum, never handed on, and no proof of a working line.
TEST_F(LinkCallbacksTest, AReplyOfAnotherLengthThanItsKindsIsABadReply) {
  const auto reply = [](uint8_t code, uint32_t messageLength) {
    KVN_MESSAGE frame;
    frame.length = messageLength + 1;  // and its checksum
    frame.data[0] = 0x40;
    frame.data[1] = code;
    return frame;
  };
  struct Case {
    const char* name;
    KVN_MESSAGE frame;
    bool handedOn;
  };
  const Case cases[] = {
      {"system record", reply(0x52, 110), true},
      {"system record with bytes inserted", reply(0x52, 114), false},
      {"system record a byte short", reply(0x52, 109), false},
      {"memory block", reply(0x34, 134), true},
      {"memory block with bytes inserted", reply(0x34, 138), false},
      {"download status", reply(0x35, 7), true},
      {"download status with a byte more", reply(0x35, 8), false},
      {"a reply of no fixed length", reply(0x60, 3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    operation.frames.clear();
    for (int i = 0; i < 49; ++i) callbacks.OnCommStatus(0, 7, LINKBUS_STATUS_BAD_REPLY);
    operation.statuses.clear();
    callbacks.OnCommMessage(&c.frame);
    EXPECT_EQ(operation.frames.size(), c.handedOn ? 1u : 0u);
    EXPECT_EQ(log.Count(xldr_text::kBadChecksums), c.handedOn ? 0u : 1u);
    // The operation hears of the damage, as of a poll's bad reply: the line damages answers.
    const std::vector<std::tuple<uint32_t, unsigned char>> damage = {{0, LINKBUS_STATUS_BAD_REPLY}};
    EXPECT_EQ(operation.statuses, c.handedOn ? decltype(damage){} : damage);
    callbacks.Taken();
  }
}

// A panel that acknowledges every poll but ignores the messages: the failures of the message
// in flight are counted all the same, and the line comes every fifty sends.
TEST_F(LinkCallbacksTest, APollsAcknowledgeDoesNotClearTheFailuresOfTheMessageInFlight) {
  for (int send = 1; send <= 100; ++send) {
    callbacks.OnCommStatus(0, static_cast<uint32_t>(send), LINKBUS_STATUS_NO_REPLY);
    callbacks.OnCommStatus(0, 0, LINKBUS_STATUS_GOOD);
    callbacks.OnCommStatus(0, 0, LINKBUS_STATUS_GOOD);
    EXPECT_EQ(log.Count(xldr_text::kPanelNotResponding), static_cast<size_t>(send / 50)) << send;
  }
}

TEST_F(LinkCallbacksTest, NothingIsLoggedBeforeAnOperationRunsOrOnceItHasEnded) {
  operation.idle = true;
  link.fault = "COM2 (/dev/ttyUSB0): Input/output error";
  for (int i = 0; i < 60; ++i) {
    callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_NO_REPLY);
    callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_BAD_REPLY);
    callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_WRITE_FAILED);
  }
  EXPECT_TRUE(log.lines.empty());
  callbacks.SetCurrentOperation(nullptr, 0);
  callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_WRITE_FAILED);
  EXPECT_TRUE(log.lines.empty());
}

// Confirmed or not, an acknowledge reaches the operation as it came (a poll's tells it that the
// panel had nothing to send), and ends no run of failures.
TEST_F(LinkCallbacksTest, AGoodStatusReachesTheOperationAndEndsNoRunOfFailures) {
  for (int i = 0; i < 48; ++i) callbacks.OnCommStatus(0, 7, LINKBUS_STATUS_NO_REPLY);
  callbacks.OnCommStatus(0, 7, LINKBUS_STATUS_NO_REPLY);
  callbacks.OnCommStatus(0, 0, LINKBUS_STATUS_GOOD);
  callbacks.OnCommStatus(0, 0, LINKBUS_STATUS_GOOD_UNCONFIRMED);
  callbacks.OnCommStatus(0, 12, LINKBUS_STATUS_GOOD_UNCONFIRMED);
  EXPECT_TRUE(log.lines.empty());
  callbacks.OnCommStatus(0, 7, LINKBUS_STATUS_NO_REPLY);
  callbacks.OnCommStatus(0, 13, LINKBUS_STATUS_GOOD);
  EXPECT_EQ(log.Count(xldr_text::kPanelNotResponding), 1u);
  operation.statuses.erase(operation.statuses.begin(), operation.statuses.begin() + 49);
  EXPECT_EQ(operation.statuses, (std::vector<std::tuple<uint32_t, unsigned char>>{
                                    {0, LINKBUS_STATUS_GOOD},
                                    {0, LINKBUS_STATUS_GOOD_UNCONFIRMED},
                                    {12, LINKBUS_STATUS_GOOD_UNCONFIRMED},
                                    {7, LINKBUS_STATUS_NO_REPLY},
                                    {13, 0}}));
}

TEST_F(LinkCallbacksTest, AFailedWriteIsLoggedEveryTimeAndNotHandedOn) {
  for (int i = 0; i < 3; ++i) callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_WRITE_FAILED);
  EXPECT_EQ(log.Count(xldr_text::kPanelNotResponding), 3u);
  EXPECT_TRUE(operation.statuses.empty());
}

TEST_F(LinkCallbacksTest, AFailingPortIsNamedOncePerConnection) {
  const auto named = [&] {
    size_t count = 0;
    for (const RecordingLog::Line& line : log.lines) count += line.text.find("/dev/ttyUSB0") != std::string::npos;
    return count;
  };
  callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_NO_REPLY);
  EXPECT_EQ(named(), 0u) << "a silent panel is no port failure";

  link.fault = "COM2 (/dev/ttyUSB0): Input/output error";
  for (int i = 0; i < 20; ++i) {
    callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_WRITE_FAILED);
    callbacks.OnCommStatus(0, 0, LINKBUS_STATUS_NO_REPLY);
  }
  ASSERT_EQ(named(), 1u);
  EXPECT_EQ(log.lines.front().text, "Communications Failure: comm port COM2 (/dev/ttyUSB0): Input/output error");
  EXPECT_EQ(log.lines.front().colour, LogColour::Error);
  EXPECT_EQ(log.lines.front().node, 9);

  callbacks.ResetFailureCount();  // the next connection
  callbacks.OnCommStatus(0, 5, LINKBUS_STATUS_WRITE_FAILED);
  EXPECT_EQ(named(), 2u);
}

TEST_F(LinkCallbacksTest, WithoutAnOperationNothingIsHandedOn) {
  callbacks.SetCurrentOperation(nullptr, 0);
  KVN_MESSAGE frame;
  callbacks.OnCommMessage(&frame);
  callbacks.OnCommStatus(0, 4, LINKBUS_STATUS_GOOD);
  callbacks.OnCommStatus(0, 4, LINKBUS_STATUS_NO_REPLY);
  EXPECT_TRUE(operation.statuses.empty());
  EXPECT_TRUE(operation.frames.empty());
}
}  // namespace
