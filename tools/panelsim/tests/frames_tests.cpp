// How the simulator cuts the master's byte stream into frames.

#include <gtest/gtest.h>

#include "frame_assembler.h"
#include "panelsim/frames.h"

namespace panelsim {
namespace {

using namespace std::chrono_literals;

struct LengthCase {
  Bytes head;
  std::optional<size_t> length;
};

TEST(MasterFrameLength, FollowsTheFunctionCode) {
  const LengthCase cases[] = {
      {{}, 0},
      {{0xFE}, 3},                        // the poll
      {{0x40}, 0},                        // function code still missing
      {{0x40, 0x42}, 0},                  // the system request comes in two lengths
      {{0x40, 0x42, 0x82}, 3},            // 40 42 and its sum
      {{0x40, 0x42, 0x01}, 4},            // 40 42 01 and a sum to come
      {{0x40, 0x33}, 9},                  // memory-block request
      {{0x40, 0x34}, 139},                // memory block with the next block's address
      {{0x40, 0x61}, 4},                  // system command
      {{0x40, 0x25, 0, 0, 0}, 0},         // CCBE programming: its length byte still missing
      {{0x40, 0x25, 0, 0, 0, 7}, 14},     // 6 + 7 equation bytes + sum
      {{0x40, 0x7F}, std::nullopt},       // unknown function: the idle gap decides
      {{0x12}, std::nullopt},             // no master frame begins so
  };
  for (const LengthCase& c : cases) {
    EXPECT_EQ(masterFrameLength(c.head), c.length) << "head of " << c.head.size() << " bytes";
  }
}

TEST(Checksum, IsTheSumOfTheBytesBeforeIt) {
  EXPECT_EQ(appendChecksum({0x40, 0x42}), (Bytes{0x40, 0x42, 0x82}));
  EXPECT_EQ(appendChecksum({0xFF, 0xFF, 0x03}), (Bytes{0xFF, 0xFF, 0x03, 0x01}));  // modulo 256
  EXPECT_TRUE(checksumHolds(Bytes{0x00}));  // one byte: the sum of nothing
  EXPECT_FALSE(checksumHolds(Bytes{0x40, 0x42, 0x83}));
  EXPECT_FALSE(checksumHolds(Bytes{}));
}

class AssemblerTest : public ::testing::Test {
 protected:
  static constexpr auto kGap = 15ms;
  Clock::time_point at(std::chrono::milliseconds ms) const { return start_ + ms; }

  FrameAssembler assembler_{kGap};
  Clock::time_point start_{};
};

TEST_F(AssemblerTest, FramesOfKnownLengthEndWithoutWaiting) {
  const Bytes stream{0x40, 0x42, 0x82, 0xFE, 0xFE, 0xFC, 0x40, 0x42, 0x01, 0x83};
  const std::vector<ReceivedFrame> frames = assembler_.add(stream, at(0ms));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].bytes, (Bytes{0x40, 0x42, 0x82}));
  EXPECT_EQ(frames[1].bytes, (Bytes{0xFE, 0xFE, 0xFC}));
  EXPECT_EQ(frames[2].bytes, (Bytes{0x40, 0x42, 0x01, 0x83}));
  EXPECT_FALSE(assembler_.idleDeadline());
}

TEST_F(AssemblerTest, AFrameOfUnknownLengthEndsAfterTheIdleGap) {
  EXPECT_TRUE(assembler_.add(Bytes{0x40, 0x7F}, at(0ms)).empty());
  EXPECT_TRUE(assembler_.add(Bytes{0x00, 0xBF}, at(10ms)).empty());
  EXPECT_EQ(assembler_.idleDeadline(), at(10ms) + kGap);
  EXPECT_FALSE(assembler_.endByIdleGap(at(24ms)));
  const std::optional<ReceivedFrame> frame = assembler_.endByIdleGap(at(25ms));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->bytes, (Bytes{0x40, 0x7F, 0x00, 0xBF}));
  EXPECT_EQ(frame->firstByte, at(0ms));
  EXPECT_EQ(frame->lastByte, at(10ms));
}

TEST_F(AssemblerTest, AStalledFrameIsNotJoinedToTheNextOne) {
  // Half a memory block, then silence, then a poll: two frames, the first one short.
  EXPECT_TRUE(assembler_.add(Bytes{0x40, 0x34, 0x03, 0x00}, at(0ms)).empty());
  const std::vector<ReceivedFrame> frames = assembler_.add(Bytes{0xFE, 0xFE, 0xFC}, at(40ms));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].bytes, (Bytes{0x40, 0x34, 0x03, 0x00}));
  EXPECT_EQ(frames[1].bytes, (Bytes{0xFE, 0xFE, 0xFC}));
}

TEST_F(AssemblerTest, NoiseEndsWhereAFrameCouldBegin) {
  const std::vector<ReceivedFrame> frames =
      assembler_.add(Bytes{0x12, 0x34, 0x40, 0x42, 0x82, 0x00, 0xFE, 0xFE, 0xFC}, at(0ms));
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].bytes, (Bytes{0x12, 0x34}));
  EXPECT_EQ(frames[1].bytes, (Bytes{0x40, 0x42, 0x82}));
  EXPECT_EQ(frames[2].bytes, (Bytes{0x00}));
  EXPECT_EQ(frames[3].bytes, (Bytes{0xFE, 0xFE, 0xFC}));
}

}  // namespace
}  // namespace panelsim
