// The turnaround, the wire-time mode and the time scale, measured from the master's side.
// Only lower bounds are strict; upper bounds are generous, so that a busy machine does not
// fail them.

#include <gtest/gtest.h>

#include "running_panel.h"

namespace panelsim::test {
namespace {

using Ms = std::chrono::duration<double, std::milli>;
using std::chrono::steady_clock;

constexpr double kByteMs = 1000.0 * 10 / 2400;  // 10 bits a byte at 2400 baud

TEST(Timing, TheTurnaroundShrinksWithTheTimeScale) {
  Config config = quickConfig();
  config.timing.turnaroundMs = 4000;
  config.timing.timeScale = 0.25;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  const auto sent = steady_clock::now();
  panel.master->send(kPollFrame);
  EXPECT_EQ(panel.master->receive(3, std::chrono::milliseconds(10000)), kAck);
  const double elapsed = Ms(steady_clock::now() - sent).count();
  EXPECT_GE(elapsed, 1000.0);
  EXPECT_LT(elapsed, 4000.0) << "well short of the unscaled turnaround";
}

// An answer the master talks over is dropped, on a clean line and on one that would repeat it.
class TalkedOver : public ::testing::TestWithParam<LineFaults> {};

TEST_P(TalkedOver, AnAnswerTheMasterTalksOverIsDroppedWithItsCopy) {
  Config config = quickConfig();
  config.timing.turnaroundMs = 3000;
  config.line = GetParam();
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;
  panel.master->send(withSum({0x40, 0x42}));  // acknowledged 3000 ms later
  ASSERT_TRUE(waitForNote(panel.simulator, "system information waits for the next poll"));
  // The master has given up waiting and polls: the acknowledge would collide with it. The
  // poll is answered with the system information the request asked for.
  panel.master->send(kPollFrame);
  EXPECT_EQ(panel.master->receive(2, std::chrono::milliseconds(10000)), (Bytes{0x40, 0x52}));
}

INSTANTIATE_TEST_SUITE_P(Lines, TalkedOver,
                         ::testing::Values(LineFaults{}, LineFaults{.repeatEvery = 1, .repeatMs = 100}),
                         [](const ::testing::TestParamInfo<LineFaults>& info) {
                           return std::string(info.param.repeatEvery != 0 ? "Repeating" : "Clean");
                         });

TEST(Timing, WireTimeTakesTenBitsAByteBothWays) {
  const double scale = 0.5;
  Config config = quickConfig();
  config.timing.turnaroundMs = 0;
  config.timing.wireTime = true;
  config.timing.timeScale = scale;
  RunningPanel panel(config);
  ASSERT_TRUE(panel.ready()) << panel.error;

  // A 139-byte block must cross the line before the 3-byte acknowledge can come back.
  auto sent = steady_clock::now();
  EXPECT_EQ(panel.master->exchange(blockMessage(3, 0, 0, 0, Bytes(128, 0)), 3), kAck);
  EXPECT_GE(Ms(steady_clock::now() - sent).count(), (139 + 3) * kByteMs * scale);

  // The 111-byte system reply leaves byte by byte, so it cannot come in one read.
  EXPECT_EQ(panel.master->exchange(kSystemRequest, 3), kAck);
  sent = steady_clock::now();
  panel.master->send(kPollFrame);
  size_t reads = 0;
  EXPECT_EQ(panel.master->receive(kSystemReplyLength, 2000ms, &reads).size(), kSystemReplyLength);
  EXPECT_GE(Ms(steady_clock::now() - sent).count(), (3 + kSystemReplyLength) * kByteMs * scale);
  EXPECT_GT(reads, 1u);
}

}  // namespace
}  // namespace panelsim::test
