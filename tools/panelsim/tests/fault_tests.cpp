// Every injected fault as the master sees it on the wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "faulty_line.h"
#include "panelsim/system_record.h"
#include "running_panel.h"

namespace panelsim::test {
namespace {

Bytes withoutLastByte(const Bytes& frame) {
  return Bytes(frame.begin(), frame.end() - 1);
}

// Asks for blocks 3/0 page 0x40 to 0x41 (four blocks), seeded so that each block's first
// byte tells which it is.
void requestFourBlocks(RunningPanel& panel) {
  for (uint8_t n = 0; n < 4; ++n) {
    ASSERT_TRUE(panel.simulator.writeMemory(3, 0, static_cast<uint16_t>(0x4000 + n * 128),
                                            Bytes(128, static_cast<uint8_t>(n + 1))));
  }
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x33, 3, 0, 0x40, 0, 0x41, 1}), 3), kAck);
}

TEST(Faults, EveryNthDataReplyHasAWrongChecksum) {
  Config config = quickConfig();
  config.faults.badChecksumEvery = 2;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  for (bool good : {true, false, true, false}) {
    EXPECT_EQ(panel.master->exchange(kSystemRequest, 3), kAck);
    const Bytes reply = panel.master->poll(kSystemReplyLength);
    ASSERT_EQ(reply.size(), kSystemReplyLength);
    const Bytes goodFrame = withSum(withoutLastByte(reply));
    if (good) {
      EXPECT_EQ(reply, goodFrame);
    } else {
      EXPECT_EQ(reply.back(), static_cast<uint8_t>(goodFrame.back() + 1));
    }
  }
}

TEST(Faults, EveryNthMessageIsAnsweredWithTheControlReply) {
  Config config = quickConfig();
  config.faults.controlReplyEvery = 3;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes command = withSum({0x40, 0x61, 0x05});
  EXPECT_EQ(panel.master->exchange(command, 3), kAck);
  EXPECT_EQ(panel.master->exchange(command, 3), kAck);
  EXPECT_EQ(panel.master->exchange(command, 3), (Bytes{0xAB, 0xCD, 0x76}));
  EXPECT_EQ(panel.master->poll(3), kAck);  // polls are not counted
  EXPECT_EQ(panel.master->exchange(command, 3), kAck);
}

TEST(Faults, BlockAndStatusRepliesLoseTheirLeadingBytes) {
  for (uint8_t lost : {1, 2}) {
    SCOPED_TRACE(testing::Message() << int(lost) << " byte(s) lost");
    Config config = quickConfig();
    config.faults.loseLeadBytes = lost;
    config.faults.downloadStatusReplies = {{1, kStatusPause, {3, 0, 0x7B, 0}}};
    RunningPanel panel(config);
    ASSERT_TRUE(panel.ready()) << panel.error;

    EXPECT_EQ(panel.master->exchange(blockMessage(3, 0, 0x7B, 0, Bytes(128, 0x5A)), 3), kAck);
    const Bytes status = panel.master->poll(kStatusReplyLength - lost);
    const Bytes fullStatus = withSum({0x40, 0x35, 0x01, 3, 0, 0x7B, 0});
    EXPECT_EQ(status, Bytes(fullStatus.begin() + lost, fullStatus.end()));

    EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x33, 3, 0, 0x7B, 0, 0x7B, 0}), 3), kAck);
    const Bytes block = panel.master->poll(kBlockReplyLength - lost);
    Bytes fullBlock{0x40, 0x34, 3, 0, 0x7B, 0};
    fullBlock.insert(fullBlock.end(), 128, 0x5A);
    fullBlock = withSum(fullBlock);
    EXPECT_EQ(block, Bytes(fullBlock.begin() + lost, fullBlock.end()));
    EXPECT_TRUE(panel.master->receiveFor(30ms).empty());

    // The system reply keeps its bytes.
    EXPECT_EQ(panel.master->exchange(kSystemRequest, 3), kAck);
    EXPECT_EQ(panel.master->poll(kSystemReplyLength)[0], 0x40);
  }
}

TEST(LineFaults, TheMasterHearsItsOwnFrameFirst) {
  Config config = quickConfig();
  config.line.echo = true;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  Bytes expected = kSystemRequest;
  expected.insert(expected.end(), kAck.begin(), kAck.end());
  EXPECT_EQ(panel.master->exchange(kSystemRequest, expected.size()), expected);
  const Bytes reply = panel.master->exchange(kPollFrame, kPollFrame.size() + kSystemReplyLength);
  ASSERT_EQ(reply.size(), kPollFrame.size() + kSystemReplyLength);
  EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 3), kPollFrame);
  EXPECT_EQ(reply[3], 0x40);
}

TEST(LineFaults, AnswersLongerThanAnAcknowledgeLoseAZeroOrTheirMiddleByte) {
  Config config = quickConfig();
  config.system.jobName = "SITE A";
  config.line.dropByteEvery = 1;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes full = appendChecksum(systemReplyMessage(config.system));
  const size_t firstZero = static_cast<size_t>(std::find(full.begin() + 2, full.end(), 0x00) - full.begin());
  for (size_t lost : {firstZero, full.size() / 2}) {
    SCOPED_TRACE(lost);
    EXPECT_EQ(panel.master->exchange(kSystemRequest, 3), kAck) << "acknowledges keep their bytes";
    Bytes expected = full;
    expected.erase(expected.begin() + static_cast<long>(lost));
    EXPECT_EQ(panel.master->poll(expected.size()), expected);
    EXPECT_TRUE(panel.master->receiveFor(30ms).empty());
  }
}

TEST(LineFaults, ALateAnswerComesHoweverTheMasterSpeaksMeanwhileAndTheNextWaitsForIt) {
  Config config = quickConfig();
  config.line.lateEvery = 2;
  config.line.lateMs = 300;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->poll(3), kAck);
  const auto start = std::chrono::steady_clock::now();
  panel.master->send(kPollFrame);
  EXPECT_TRUE(panel.master->receiveFor(100ms).empty());
  panel.master->send(kPollFrame);  // the line still holds the answer to the poll before
  Bytes both = kAck;
  both.insert(both.end(), kAck.begin(), kAck.end());
  EXPECT_EQ(panel.master->receive(6), both);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

TEST(LineFaults, NoiseComesBeforeEveryNthAcknowledge) {
  Config config = quickConfig();
  config.line.noiseBeforeAckEvery = 2;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->poll(3), kAck);
  EXPECT_EQ(panel.master->poll(5), (Bytes{0x00, 0x7F, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(panel.master->poll(3), kAck);
}

// What the master gets back for a run of exchanges over each line: every frame, and then all
// that comes within a short window.
TEST(LineFaults, EachFaultAsTheMasterSeesIt) {
  const Bytes zeros{0x00, 0x00};
  struct Exchange {
    Bytes frame;
    Bytes back;
  };
  struct Case {
    const char* name;
    LineFaults line;
    std::vector<Exchange> exchanges;
  };
  Bytes echoedWithoutHead(kSystemRequest.begin() + 1, kSystemRequest.end());
  echoedWithoutHead.insert(echoedWithoutHead.end(), kAck.begin(), kAck.end());
  Bytes ackTwice = kAck;
  ackTwice.insert(ackTwice.end(), kAck.begin(), kAck.end());
  Bytes echoedWithoutTail(kSystemRequest.begin(), kSystemRequest.end() - 1);
  echoedWithoutTail.insert(echoedWithoutTail.end(), kAck.begin(), kAck.end());
  const Bytes kFinalCommand = withSum({0x40, 0x61, 0x01});
  const Bytes systemReply = appendChecksum(systemReplyMessage(quickConfig().system));
  const Case cases[] = {
      {"every second master frame loses a byte and goes unheard",
       {.masterByteLostEvery = 2},
       {{kPollFrame, kAck}, {kPollFrame, {}}, {kPollFrame, kAck}}},
      {"every answer comes again", {.repeatEvery = 1, .repeatMs = 60}, {{kPollFrame, ackTwice}}},
      {"every acknowledge comes again, and only acknowledges",
       {.repeatEvery = 1, .repeatMs = 60, .repeatOnlyAcknowledges = true},
       {{kSystemRequest, ackTwice}, {kPollFrame, systemReply}}},
      {"every answer loses its last byte", {.loseLastByte = true}, {{kPollFrame, {0xFF, 0xFF}}}},
      {"a pulled cable on a floating line from the second frame",
       {.floatingFrom = 2},
       {{kPollFrame, kAck}, {kSystemRequest, zeros}, {kPollFrame, zeros}}},
      {"an echo without its first byte", {.echo = true, .echoLosesFirstByte = true}, {{kSystemRequest, echoedWithoutHead}}},
      {"an echo without its last byte", {.echo = true, .echoLosesLastByte = true}, {{kSystemRequest, echoedWithoutTail}}},
      {"the first final command loses a byte and goes unheard",
       {.loseFunctionByte = 0x61, .loseFunctionByteTimes = 1},
       {{kFinalCommand, {}}, {kFinalCommand, kAck}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config config = quickConfig();
    config.line = c.line;
    RunningPanel panel(config);
    ASSERT_TRUE(panel.ready()) << panel.error;
    for (const Exchange& e : c.exchanges) {
      panel.master->send(e.frame);
      EXPECT_EQ(panel.master->receiveFor(200ms), e.back);
    }
  }
}

TEST(LineFaults, NoiseGoesInsideEveryNthAnswer) {
  Config config = quickConfig();
  config.line.insertNoiseEvery = 2;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->poll(3), kAck);
  const Bytes noisy = panel.master->poll(7);
  ASSERT_EQ(noisy.size(), 7u);
  // Four bytes stand somewhere inside the acknowledge.
  bool insideTheAcknowledge = false;
  for (size_t at = 0; at < kAck.size(); ++at) {
    Bytes without = noisy;
    without.erase(without.begin() + static_cast<long>(at), without.begin() + static_cast<long>(at) + 4);
    insideTheAcknowledge = insideTheAcknowledge || without == kAck;
  }
  EXPECT_TRUE(insideTheAcknowledge);
  EXPECT_EQ(panel.master->poll(3), kAck);
}

TEST(LineFaults, TheEchosTailComesLateAheadOfTheAnswer) {
  Config config = quickConfig();
  config.line.echo = true;
  config.line.echoTailLateMs = 80;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const auto sent = std::chrono::steady_clock::now();
  panel.master->send(kSystemRequest);
  EXPECT_EQ(panel.master->receive(1), Bytes{0x40});
  Bytes rest(kSystemRequest.begin() + 1, kSystemRequest.end());
  rest.insert(rest.end(), kAck.begin(), kAck.end());
  EXPECT_EQ(panel.master->receive(rest.size()), rest);
  EXPECT_GE(std::chrono::steady_clock::now() - sent, 80ms);
}

TEST(Faults, FromTheNthMessageThePanelIgnoresMessagesButAcknowledgesPolls) {
  Config config = quickConfig();
  config.faults.ignoreMessagesFrom = 2;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x61, 0x05}), 3), kAck);
  for (int message = 2; message <= 4; ++message) {
    panel.master->send(kSystemRequest);
    EXPECT_TRUE(panel.master->receiveFor(50ms).empty()) << message;
    EXPECT_EQ(panel.master->poll(3), kAck) << "the request was never acted on: no system reply waits";
  }
  EXPECT_TRUE(waitForNote(panel.simulator, "fault: message 4 ignored, polls still acknowledged"));
}

TEST(Faults, FromTheNthMessageThePanelHearsNothingForAWhile) {
  Config config = quickConfig();
  config.faults.silences = {{.fromMessage = 2, .milliseconds = 300}};
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->exchange(withSum({0x40, 0x61, 0x05}), 3), kAck);
  const auto silenceStart = std::chrono::steady_clock::now();
  panel.master->send(kSystemRequest);  // the second message starts the silence
  EXPECT_TRUE(panel.master->receiveFor(50ms).empty());
  panel.master->send(kPollFrame);
  EXPECT_TRUE(panel.master->receiveFor(50ms).empty());

  // Polled until heard again, which is not before the silence ends; the request made during
  // the silence was never acted on, so the answer is the acknowledge.
  Bytes answer;
  while (answer.empty() && std::chrono::steady_clock::now() < silenceStart + 5s) {
    panel.master->send(kPollFrame);
    answer = panel.master->receive(3, 50ms);
  }
  EXPECT_GE(std::chrono::steady_clock::now() - silenceStart, 300ms);
  EXPECT_EQ(answer, kAck);
}

TEST(Faults, AfterStoringABlockThePanelHearsNothingForAWhile) {
  Config config = quickConfig();
  const BlockAddress last{3, 0, 0x12, 1};
  config.faults.silences = {{.milliseconds = 3000, .afterStoring = last}};
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes data(kBlockSize, 0x5A);
  EXPECT_EQ(panel.master->exchange(blockMessage(3, 0, 0x12, 0, data), 3), kAck) << "another block: acknowledged";
  panel.master->send(blockMessage(last.memoryType, last.bank, last.page, last.half, data));
  ASSERT_TRUE(waitForNote(panel.simulator, "fault: silent for 3000 ms"));
  EXPECT_TRUE(panel.master->receiveFor(50ms).empty()) << "stored, but not acknowledged";
  panel.master->send(kPollFrame);
  EXPECT_TRUE(panel.master->receiveFor(50ms).empty());
  EXPECT_EQ(panel.simulator.readMemory(3, 0, 0x1280, 1), Bytes{0x5A});
}

TEST(Faults, ASilenceFromTheStartLastsItsTime) {
  Config config = quickConfig();
  config.faults.silences = {{.fromMessage = 0, .milliseconds = 200}};
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const auto start = std::chrono::steady_clock::now();
  panel.master->send(kPollFrame);
  EXPECT_TRUE(panel.master->receiveFor(50ms).empty());
  std::this_thread::sleep_until(start + 220ms);
  EXPECT_EQ(panel.master->poll(3), kAck);
}

struct OrderCase {
  const char* name;
  std::vector<uint32_t> duplicate;
  std::vector<uint32_t> swap;
  Bytes order;  // the blocks served, by number
};

TEST(Faults, BlocksComeTwiceOrOutOfOrderAsScripted) {
  const OrderCase cases[] = {
      {"no fault", {}, {}, {1, 2, 3, 4}},
      {"second block twice", {2}, {}, {1, 2, 2, 3, 4}},
      {"second and third swapped", {}, {2}, {1, 3, 2, 4}},
      {"last block twice", {4}, {}, {1, 2, 3, 4, 4}},
      {"swap of the last block has nothing to swap with", {}, {4}, {1, 2, 3, 4}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Config config = quickConfig();
    config.faults.duplicateBlocks = c.duplicate;
    config.faults.swapBlocks = c.swap;
    RunningPanel panel(config);
    ASSERT_TRUE(panel.ready()) << panel.error;
    requestFourBlocks(panel);
    Bytes served;
    for (size_t i = 0; i < c.order.size(); ++i) {
      const Bytes reply = panel.master->poll(kBlockReplyLength);
      ASSERT_EQ(reply.size(), kBlockReplyLength);
      EXPECT_EQ(reply[4] * 2 + reply[5] - 0x80 + 1, reply[6]);  // the address fits the data
      served.push_back(reply[6]);
    }
    EXPECT_EQ(served, c.order);
    EXPECT_EQ(panel.master->poll(3), kAck);
  }
}

TEST(Faults, DownloadStatusRepliesFollowTheNamedBlocks) {
  Config config = quickConfig();
  config.faults.downloadStatusReplies = {
      {1, kStatusPause, {}},
      {2, kStatusGoOnFromBlock, {3, 0, 0xFF, 1}},  // a block outside every download range
      {2, kStatusGoOnFromBlock | kStatusPause, {3, 0, 0x7B, 0}},
      {3, kStatusRestartC, {}},
  };
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes data(128, 0x33);

  EXPECT_EQ(panel.master->exchange(blockMessage(3, 0, 0x7B, 0, data), 3), kAck);
  EXPECT_EQ(panel.master->poll(kStatusReplyLength), withSum({0x40, 0x35, 0x01, 0, 0, 0, 0}));
  EXPECT_EQ(panel.master->poll(3), kAck);

  EXPECT_EQ(panel.master->exchange(blockMessage(3, 0, 0x7B, 1, data), 3), kAck);
  EXPECT_EQ(panel.master->poll(kStatusReplyLength), withSum({0x40, 0x35, 0x02, 3, 0, 0xFF, 1}));
  EXPECT_EQ(panel.master->poll(kStatusReplyLength), withSum({0x40, 0x35, 0x03, 3, 0, 0x7B, 0}));

  EXPECT_EQ(panel.master->exchange(blockMessage(3, 0, 0x7C, 0, data), 3), kAck);
  EXPECT_EQ(panel.master->exchange(blockMessage(3, 0, 0x7C, 1, data), 3), kAck);
  EXPECT_EQ(panel.master->poll(kStatusReplyLength), withSum({0x40, 0x35, 0x10, 0, 0, 0, 0}));
  EXPECT_EQ(panel.master->poll(3), kAck);
  // The blocks were stored all the same.
  EXPECT_EQ(panel.simulator.readMemory(3, 0, 0x7B00, 512), Bytes(512, 0x33));
}

}  // namespace
}  // namespace panelsim::test

namespace panelsim::test {
namespace {

// How many of the simulator's notes hold `text`.
size_t notesHolding(const PanelSimulator& simulator, const std::string& text) {
  size_t count = 0;
  for (const LogEntry& e : simulator.log()) count += e.kind == LogKind::Note && e.text.find(text) != std::string::npos;
  return count;
}

// The trap: a message's acknowledge again where the next poll's answer would be, that poll's own
// answer late, and the message after it unheard.
TEST(LineFaults, TheTrapGivesAnAcknowledgeAgainHoldsThePollsAnswerAndSpoilsTheNextMessage) {
  Config config = quickConfig();
  config.line.trapEvery = 1;
  config.line.trapCopyMs = 60;
  config.line.trapLateMs = 300;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  Bytes ackTwice = kAck;
  ackTwice.insert(ackTwice.end(), kAck.begin(), kAck.end());
  panel.master->send(kSystemRequest);
  EXPECT_EQ(panel.master->receiveFor(200ms), ackTwice);
  const auto polled = std::chrono::steady_clock::now();
  panel.master->send(kPollFrame);
  EXPECT_TRUE(panel.master->receiveFor(150ms).empty());
  EXPECT_EQ(panel.master->receive(kSystemReplyLength).size(), kSystemReplyLength);
  EXPECT_GE(std::chrono::steady_clock::now() - polled, 300ms);
  panel.master->send(kSystemRequest);
  EXPECT_TRUE(panel.master->receiveFor(200ms).empty()) << "the message after the poll goes unheard";
  EXPECT_EQ(notesHolding(panel.simulator, "line: trap: the acknowledge again"), 1u);
  EXPECT_EQ(notesHolding(panel.simulator, "line: trap: the poll's answer held back"), 1u);
  EXPECT_EQ(notesHolding(panel.simulator, "line: trap: byte"), 1u);
}

// A poll's answer held back until just after the next message, noise in its place, and that
// message unheard: the answer comes where the message's would, however long the master waits.
TEST(LineFaults, APollsAnswerHeldUntilTheNextMessageComesInItsPlace) {
  Config config = quickConfig();
  config.line.holdPollEvery = 2;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_EQ(panel.master->exchange(kPollFrame, 3), kAck);
  EXPECT_EQ(panel.master->exchange(kPollFrame, 3), (Bytes{0x00, 0x7F, 0x00}));
  EXPECT_TRUE(panel.master->receiveFor(400ms).empty()) << "held past any answer's time";
  EXPECT_EQ(panel.master->exchange(kSystemRequest, 3), kAck) << "the poll's, in the message's place";
  EXPECT_EQ(panel.master->exchange(kPollFrame, 3), kAck) << "the message went unheard: nothing waits";
  EXPECT_EQ(notesHolding(panel.simulator, "line: trap: byte"), 1u);
}

TEST(LineFaults, AChatteringLineGivesNoiseWhateverCrossesIt) {
  Config config = quickConfig();
  config.line.chatterMinMs = 20;
  config.line.chatterMaxMs = 40;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  EXPECT_GE(panel.master->receiveFor(400ms).size(), 5u);
}

// Two bits flipped in every answer longer than an acknowledge: the first time the sum gives it
// away, the second time it holds.
TEST(LineFaults, BitsFlippedInAnAnswerCancelInItsSumEveryOtherTime) {
  Config config = quickConfig();
  config.line.flipBitsEvery = 1;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes full = appendChecksum(systemReplyMessage(config.system));
  for (const bool sumHolds : {false, true}) {
    SCOPED_TRACE(sumHolds);
    EXPECT_EQ(panel.master->exchange(kSystemRequest, 3), kAck);
    const Bytes flipped = panel.master->poll(full.size());
    ASSERT_EQ(flipped.size(), full.size());
    EXPECT_NE(flipped, full);
    EXPECT_EQ(checksumHolds(flipped), sumHolds);
    size_t differing = 0;
    for (size_t i = 0; i < full.size(); ++i) differing += flipped[i] != full[i];
    EXPECT_EQ(differing, 2u);
  }
}

// Two bits flipped so that the sum holds: in the first system replies as asked, and in every
// N-th answer longer than an acknowledge; at random, a byte changed that the sum shows.
TEST(LineFaults, CancellingErrorsComeInTheFirstSystemRepliesAndEveryNthAnswer) {
  struct Case {
    const char* name;
    LineFaults line;
    std::vector<bool> spoilt;  // each of four system replies in turn
    bool sumHolds;
  };
  const Case cases[] = {
      {"the first two system replies", {.cancelSystemReplies = 2}, {true, true, false, false}, true},
      {"every third answer", {.cancelEvery = 3}, {false, false, true, false}, true},
      {"a byte changed in every answer", {.damageOneIn = 1}, {true, true, true, true}, false},
      {"two bytes changed in every answer", {.damageOneIn = 1, .damageBytes = 2}, {true, true, true, true},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config config = quickConfig();
    config.line = c.line;
    RunningPanel panel(config);
    ASSERT_TRUE(panel.ready()) << panel.error;
    const Bytes full = appendChecksum(systemReplyMessage(config.system));
    for (const bool spoilt : c.spoilt) {
      panel.master->exchange(kSystemRequest, 3);
      const Bytes reply = panel.master->poll(full.size());
      ASSERT_EQ(reply.size(), full.size());
      EXPECT_EQ(reply != full, spoilt);
      if (spoilt) {
        EXPECT_EQ(checksumHolds(reply), c.sumHolds);
      }
    }
  }
}

// Cancelling errors fall anywhere in an answer: the same answer spoilt again is spoilt otherwise,
// so that two reads that agree are the panel's, as on a real line.
TEST(LineFaults, TheSameAnswerIsSeldomSpoiltAlike) {
  Config config = quickConfig();
  config.line.cancelEvery = 1;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const Bytes full = appendChecksum(systemReplyMessage(config.system));
  std::set<Bytes> spoilt;
  constexpr int kReads = 12;
  for (int n = 0; n < kReads; ++n) {
    panel.master->exchange(kSystemRequest, 3);
    const Bytes reply = panel.master->poll(full.size());
    ASSERT_EQ(reply.size(), full.size());
    EXPECT_NE(reply, full);
    spoilt.insert(reply);
  }
  EXPECT_EQ(spoilt.size(), static_cast<size_t>(kReads));
}

// An answer's bit errors fall on a block's address as on its data. The master's stay on a
// block's data: with its address spoilt the panel would store it elsewhere.
TEST(LineFaults, AnAnswersFlipsReachABlocksAddressAndTheMastersDoNot) {
  // Data all zero: a flip that cancels in the sum needs a byte with the bit set, which only the
  // address has (page 0x7F sets every bit that may flip).
  Bytes answer{0x40, 0x34, 3, 0, 0x7F, 1};
  answer.resize(answer.size() + 128);
  answer = appendChecksum(std::move(answer));
  const Bytes frame = blockMessage(3, 0, 0x7F, 1, Bytes(128, 0));
  struct Case {
    const char* name;
    LineFaults line;
    bool toThePanel;
    bool addressSpoilt;
  };
  const Case cases[] = {
      {"an answer's cancelling flips", {.cancelEvery = 1}, false, true},
      {"a master block's flips", {.flipMasterBitsEvery = 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyLine line(c.line, {});
    const Bytes& clean = c.toThePanel ? frame : answer;
    size_t spoilt = 0;
    size_t addressesSpoilt = 0;
    for (int n = 0; n < 12; ++n) {
      const Bytes carried = c.toThePanel ? line.hear(clean) : line.carry(clean, true).bytes;
      ASSERT_EQ(carried.size(), clean.size());
      if (carried == clean) continue;
      ++spoilt;
      addressesSpoilt += !std::equal(clean.begin() + 2, clean.begin() + 6, carried.begin() + 2);
      if (!c.toThePanel) {
        EXPECT_TRUE(checksumHolds(carried));
      }
    }
    EXPECT_GT(spoilt, 0u);
    EXPECT_EQ(addressesSpoilt, c.addressSpoilt ? spoilt : 0u);
  }
}

// One fault of every kind falls to answers and frames at random, the same for the same seed.
TEST(LineFaults, RandomFaultsAreEveryKindAndFollowTheSeed) {
  LineFaults faults;
  faults.randomEvery = 1;
  faults.seed = 7;
  {
    Config config = quickConfig();
    config.line = faults;
    RunningPanel panel(config);
    ASSERT_TRUE(panel.ready()) << panel.error;
    for (int i = 0; i < 40; ++i) {
      panel.master->send(kPollFrame);
      panel.master->receiveFor(20ms);
    }
    for (const char* kind :
         {"held back", "repeated", "noise inserted", "replaced", "split", "of a master frame lost"}) {
      EXPECT_GE(notesHolding(panel.simulator, kind), 1u) << kind;
    }
  }
  // The same exchanges meet the same faults. Compared on the line alone: on a busy machine the
  // running simulator may hear two polls close together as one frame.
  std::vector<std::string> notes[2];
  for (std::vector<std::string>& kept : notes) {
    FaultyLine line(faults, [&](const std::string& text) { kept.push_back(text); });
    for (int i = 0; i < 40; ++i) {
      line.hear(kPollFrame);
      line.carry(kAck, true);
    }
  }
  EXPECT_GE(notes[0].size(), 30u);
  EXPECT_EQ(notes[0], notes[1]);
}

}  // namespace
}  // namespace panelsim::test
