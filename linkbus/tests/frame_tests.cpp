#include <gtest/gtest.h>

#include <vector>

#include "../src/frame.h"
#include "test_message.h"

using namespace linkbus;
using Bytes = std::vector<uint8_t>;

namespace {
Bytes FrameOf(const KVN_MESSAGE& record) { return Bytes(record.data, record.data + record.length); }

// A memory-block reply: 40 34, type, bank, page, half, 128 data bytes, checksum.
Bytes MemoryBlockReply(uint8_t type, uint8_t bank) {
  Bytes body = {0x40, 0x34, type, bank, 0x05, 0x01};
  for (int i = 0; i < 128; ++i) body.push_back(static_cast<uint8_t>(i * 7 + 3));
  return WithChecksum(body);
}
}  // namespace

TEST(EncodeRequest, AppendsTheChecksumAndKeepsTheReplyFlag) {
  struct Case {
    Bytes encoded;
    int32_t expectReply;
    Bytes frame;
    uint32_t flagField;
  };
  const Case cases[] = {
      {{0x40, 0x42}, 0, {0x40, 0x42, 0x82}, 0x8200},
      {{0x40, 0x42, 0x01}, 1, {0x40, 0x42, 0x01, 0x83}, 0x8301},
      {{0x40, 0x61, 0xFF, 0xFF}, 0x1FF, {0x40, 0x61, 0xFF, 0xFF, 0x9F}, 0x9FFF},  // sum wraps; low byte of the flag
  };
  for (const Case& c : cases) {
    KVN_MESSAGE record;
    ASSERT_TRUE(EncodeRequest(TestMessage(c.encoded), c.expectReply, record));
    EXPECT_EQ(FrameOf(record), c.frame);
    EXPECT_EQ(record.checksumAndReplyFlag, c.flagField);
    EXPECT_EQ(record.sequence, 0);
    EXPECT_EQ(record.dataPtr, record.data);
  }
}

TEST(EncodeRequest, RefusesAMessageThatLeavesNoRoomForTheChecksum) {
  KVN_MESSAGE record;
  ASSERT_TRUE(EncodeRequest(TestMessage(Bytes(259, 0x01)), 0, record));
  EXPECT_EQ(record.length, 260u);
  EXPECT_EQ(record.data[259], 259 % 256);

  EXPECT_FALSE(EncodeRequest(TestMessage(Bytes(260, 0x01)), 0, record));
  EXPECT_FALSE(EncodeRequest(TestMessage(Bytes{}), 0, record)) << "an empty message is no frame";
}

TEST(KvnMessage, EveryCopyPointsAtItsOwnData) {
  KVN_MESSAGE original;
  original.length = 2;
  original.data[0] = 0x40;
  KVN_MESSAGE copy(original);
  KVN_MESSAGE assigned;
  assigned = original;
  EXPECT_EQ(copy.dataPtr, copy.data);
  EXPECT_EQ(assigned.dataPtr, assigned.data);
  EXPECT_EQ(copy.dataPtr[0], 0x40);
}

TEST(NextSequence, CountsUpAndSkipsZeroAtTheWrap) {
  struct Case {
    uint16_t held;
    uint16_t next;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{65534, 65535}, Case{65535, 1}}) {
    std::atomic<uint16_t> counter{c.held};
    EXPECT_EQ(NextSequence(counter), c.next) << c.held;
    EXPECT_EQ(counter.load(), c.next);
  }
}

TEST(ClassifyReply, JudgesAWholeAnswerByItsHeadLengthAndChecksum) {
  Bytes badBlock = MemoryBlockReply(3, 1);
  badBlock.back() ^= 0x01;
  Bytes longBlock = MemoryBlockReply(3, 1);
  longBlock.insert(longBlock.end() - 1, 200, 0x00);  // adds up, but no frame is that long
  struct Case {
    const char* name;
    Bytes frame;
    ReplyKind kind;
  };
  const Case cases[] = {
      {"acknowledge", {0xFF, 0xFF, 0xFE}, ReplyKind::Acknowledge},
      {"acknowledge with more behind it", {0xFF, 0xFF, 0xFE, 0x12}, ReplyKind::Damaged},
      {"control reply", {0xAB, 0xCD, 0x76}, ReplyKind::ControlReply},
      {"control reply with more behind it", {0xAB, 0xCD, 0x76, 0xAB, 0xCD, 0x76}, ReplyKind::Damaged},
      {"acknowledge that lost its last byte", {0xFF, 0xFF}, ReplyKind::Noise},
      {"acknowledge cut to its tail", {0xFF, 0xFE}, ReplyKind::Noise},
      {"control reply cut short to one byte", {0xAB}, ReplyKind::Noise},
      {"nothing", {}, ReplyKind::Noise},
      {"one zero byte: no sum of nothing", {0x00}, ReplyKind::Noise},
      {"two bytes that add up", {0x05, 0x05}, ReplyKind::Noise},
      {"three zero bytes: no answer's head", {0x00, 0x00, 0x00}, ReplyKind::Damaged},
      {"smallest data reply", {0x40, 0x42, 0x82}, ReplyKind::Data},
      {"smallest data reply, bad sum", {0x40, 0x42, 0x83}, ReplyKind::Damaged},
      {"135-byte block reply", MemoryBlockReply(3, 1), ReplyKind::Data},
      {"135-byte block reply, bad sum", badBlock, ReplyKind::Damaged},
      {"longer than any frame", longBlock, ReplyKind::Damaged},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyReply(c.frame.data(), c.frame.size()), c.kind) << c.name;
}

// The echo is the frame's bytes in order, one or two of them lost (its last ones too), the rest
// still to come or followed by what the line carries after it; bytes that merely begin like the
// frame, or like its rest, and go their own way further from its end than the echo may lose are
// something else.
TEST(Echo, FindsHowMuchOfAReadIsTheFramesEchoAndWhereItEndsInTheFrame) {
  const Bytes sent = {0x40, 0x61, 0xFF, 0xFF, 0xFE, 0x01, 0xA0};
  struct Case {
    const char* name;
    size_t from;  // where in the frame the echo read before ended
    Bytes read;
    size_t echo;
    size_t frameEnd;
  };
  const Case cases[] = {
      {"nothing yet", 0, {}, 0, 0},
      {"whole", 0, sent, 7, 7},
      {"head lost", 0, {0x61, 0xFF, 0xFF, 0xFE, 0x01, 0xA0}, 6, 7},
      {"two bytes lost", 0, {0x61, 0xFF, 0xFE, 0x01, 0xA0}, 5, 7},
      {"three bytes lost: not our echo", 0, {0xFF, 0xFE, 0x01, 0xA0}, 0, 0},
      {"tail still to come", 0, {0x40, 0x61, 0xFF}, 3, 3},
      {"a byte lost inside", 0, {0x40, 0x61, 0xFF, 0xFE, 0x01, 0xA0}, 6, 7},
      {"an acknowledge behind the whole echo", 0, {0x40, 0x61, 0xFF, 0xFF, 0xFE, 0x01, 0xA0, 0xFF, 0xFF, 0xFE}, 7, 7},
      {"an acknowledge behind the echo without its head", 0, {0x61, 0xFF, 0xFF, 0xFE, 0x01, 0xA0, 0xFF, 0xFF, 0xFE}, 6,
       7},
      {"an acknowledge ahead of the echo", 0, {0xFF, 0xFF, 0xFE, 0x40}, 0, 0},
      {"bytes out of order", 0, {0x61, 0x40}, 0, 0},
      {"a reply that begins like the frame", 0, {0x40, 0x52, 0x00, 0x92}, 0, 0},
      {"the rest, then the answer", 5, {0x01, 0xA0, 0xFF, 0xFF, 0xFE}, 2, 7},
      {"part of the rest, then quiet", 5, {0x01}, 1, 6},
      {"the echo was whole", 7, {0xFF, 0xFF, 0xFE}, 0, 7},
      {"a head of the rest is all echo", 2, {0xFF, 0xFF, 0xFE}, 3, 5},
      {"an answer that begins like the rest and goes its own way far from its end is kept", 2,
       {0xFF, 0xFE, 0x00, 0x00}, 0, 2},
      {"the rest lost: the answer", 5, {0xFF, 0xFF, 0xFE}, 0, 7},
      {"the rest without its last byte, then the answer", 5, {0x01, 0xFF, 0xFF, 0xFE}, 1, 7},
      {"the end without its last two bytes, then the answer", 4, {0xFE, 0xFF, 0xFF, 0xFE}, 1, 7},
  };
  for (const Case& c : cases) {
    const EchoMatch match = MatchEcho(sent.data(), sent.size(), c.from, c.read.data(), c.read.size());
    EXPECT_EQ(match.bytes, c.echo) << c.name;
    EXPECT_EQ(match.frameEnd, c.frameEnd) << c.name;
  }

  // A short frame: an answer that begins like it is no echo with the rest lost.
  const Bytes request = {0x40, 0x42, 0x82};
  const Bytes blockReply = {0x40, 0x34, 0x03, 0x01};
  const EchoMatch answer = MatchEcho(request.data(), request.size(), 0, blockReply.data(), blockReply.size());
  EXPECT_EQ(answer.bytes, 0u);
  const Bytes echoThenReply = {0x40, 0x42, 0x40, 0x52};
  const EchoMatch echo = MatchEcho(request.data(), request.size(), 0, echoThenReply.data(), echoThenReply.size());
  EXPECT_EQ(echo.bytes, 2u);
  EXPECT_EQ(echo.frameEnd, 3u);
}

TEST(RebuildShortRead, RestoresTheLostHeadOfBlockAndStatusReplies) {
  const Bytes block = MemoryBlockReply(3, 1);                            // 135 bytes
  const Bytes status = WithChecksum({0x40, 0x35, 0x02, 0x03, 0x01, 0x07, 0x00});  // 8 bytes
  auto read = [](Bytes junk, const Bytes& reply, size_t from) {
    junk.insert(junk.end(), reply.begin() + static_cast<long>(from), reply.end());
    return junk;
  };
  struct Case {
    const char* name;
    Bytes read;
    Bytes rebuilt;
  };
  const Case cases[] = {
      {"134 bytes", read({0x11, 0x22, 0x33}, block, 4), block},
      {"133 bytes", read({0x11, 0x22}, block, 4), block},
      {"7 bytes", read({0x99}, status, 2), status},
      {"6 bytes", read({}, status, 2), status},
  };
  for (const Case& c : cases) {
    uint8_t out[kReadSize];
    const size_t length = RebuildShortRead(c.read.data(), c.read.size(), 3, 1, out);
    EXPECT_EQ(Bytes(out, out + length), c.rebuilt) << c.name;
  }
  for (size_t untouched : {size_t{135}, size_t{8}, size_t{5}, size_t{3}}) {
    const Bytes any(untouched, 0x40);
    uint8_t out[kReadSize];
    EXPECT_EQ(RebuildShortRead(any.data(), any.size(), 3, 1, out), 0u) << untouched;
  }
}
