// The command line and the scenario file.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "panelsim/options.h"

namespace panelsim {
namespace {

ParsedOptions parse(std::vector<std::string> arguments) {
  return parseOptions(arguments);
}

class ScenarioFile {
 public:
  explicit ScenarioFile(const std::string& text) {
    path_ = (std::filesystem::temp_directory_path() / "panelsim-scenario-XXXXXX").string();
    const int fd = ::mkstemp(path_.data());
    ::close(fd);
    std::ofstream(path_) << text;
  }
  ~ScenarioFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(Options, DefaultsPlayATenLoopNodeOneWithoutFaults) {
  const ParsedOptions parsed = parse({});
  ASSERT_EQ(parsed.error, "");
  const Config& c = parsed.options.config;
  EXPECT_EQ(c.device, "");
  EXPECT_EQ(c.system.node, 1);
  EXPECT_EQ(c.system.layout, Layout::TenLoop);
  EXPECT_EQ(c.system.installedLoops, 0x3FF);
  EXPECT_EQ(c.faults.badChecksumEvery, 0u);
  EXPECT_TRUE(c.faults.silences.empty());
  EXPECT_EQ(c.timing.timeScale, 1.0);
  EXPECT_FALSE(parsed.options.showHelp);
}

// The same settings, on the command line and in a scenario file.
const std::vector<std::string> kArguments = {
    "--node", "0x20", "--layout", "4", "--qb", "--improved-diagnostics", "--job-name",
    "SITE A", "--turnaround-ms", "5", "--wire-time", "--time-scale", "0.05",
    "--bad-checksum-every", "7", "--lose-lead-bytes", "2", "--silence", "3:1500", "--silence",
    "0:100", "--ignore-messages-from", "60", "--duplicate-block", "9", "--swap-blocks", "4", "--download-status",
    "12:0x02:3,1,0x20,1", "--download-status", "5:1", "--line-echo", "--line-drop-byte-every", "7",
    "--line-late", "5:1150", "--line-noise-before-ack-every", "3", "--line-lose-master-byte-every", "9",
    "--line-repeat", "3:300", "--line-insert-noise-every", "5", "--line-floating-from", "40",
    "--line-lose-last-byte", "--line-echo-loses-first-byte", "--line-echo-loses-last-byte", "--line-echo-tail-late",
    "50", "--line-trap", "25:325:1540", "--line-trap-noise", "--line-hold-poll-every", "25", "--line-repeat-acknowledges", "--line-lose-function-byte", "0x61:2", "--line-chatter",
    "50:200", "--line-flip-bits-every", "4", "--line-flip-master-bits-every", "6", "--line-cancel-every", "9",
    "--line-cancel-system-replies", "2", "--line-damage-one-in", "15", "--line-damage-bytes", "2",
    "--line-random-every", "10",
    "--line-seed", "2", "--save", "/tmp/out.bin"};
const char kScenario[] =
    "# a four-loop node\n"
    "--node 0x20\n"
    "--layout 4\n"
    "--qb\n"
    "--improved-diagnostics\n"
    "--job-name SITE A\n"
    "\n"
    "--turnaround-ms 5\n"
    "--wire-time\n"
    "--time-scale 0.05\n"
    "--bad-checksum-every 7\n"
    "--lose-lead-bytes 2\n"
    "--silence 3:1500\n"
    "--silence 0:100\n"
    "--ignore-messages-from 60\n"
    "--duplicate-block 9\n"
    "--swap-blocks 4\n"
    "--download-status 12:0x02:3,1,0x20,1\n"
    "--download-status 5:1\n"
    "--line-echo\n"
    "--line-drop-byte-every 7\n"
    "--line-late 5:1150\n"
    "--line-noise-before-ack-every 3\n"
    "--line-lose-master-byte-every 9\n"
    "--line-repeat 3:300\n"
    "--line-insert-noise-every 5\n"
    "--line-floating-from 40\n"
    "--line-lose-last-byte\n"
    "--line-echo-loses-first-byte\n"
    "--line-echo-loses-last-byte\n"
    "--line-echo-tail-late 50\n"
    "--line-trap 25:325:1540\n"
    "--line-trap-noise\n"
    "--line-hold-poll-every 25\n"
    "--line-repeat-acknowledges\n"
    "--line-lose-function-byte 0x61:2\n"
    "--line-chatter 50:200\n"
    "--line-flip-bits-every 4\n"
    "--line-flip-master-bits-every 6\n"
    "--line-cancel-every 9\n"
    "--line-cancel-system-replies 2\n"
    "--line-damage-one-in 15\n"
    "--line-damage-bytes 2\n"
    "--line-random-every 10\n"
    "--line-seed 2\n"
    "--save /tmp/out.bin\n";

void expectTheSettings(const ParsedOptions& parsed) {
  ASSERT_EQ(parsed.error, "");
  const Config& c = parsed.options.config;
  EXPECT_EQ(c.system.node, 0x20);
  EXPECT_EQ(c.system.layout, Layout::FourLoop);
  EXPECT_EQ(c.system.installedLoops, 0x0F);
  EXPECT_TRUE(c.system.qb5512Installed);
  EXPECT_TRUE(c.system.improvedDiagnostics);
  EXPECT_EQ(c.system.jobName, "SITE A");
  EXPECT_EQ(c.timing.turnaroundMs, 5u);
  EXPECT_TRUE(c.timing.wireTime);
  EXPECT_EQ(c.timing.timeScale, 0.05);
  EXPECT_EQ(c.faults.badChecksumEvery, 7u);
  EXPECT_EQ(c.faults.loseLeadBytes, 2);
  ASSERT_EQ(c.faults.silences.size(), 2u);
  EXPECT_EQ(c.faults.silences[0].fromMessage, 3u);
  EXPECT_EQ(c.faults.silences[0].milliseconds, 1500u);
  EXPECT_EQ(c.faults.ignoreMessagesFrom, 60u);
  EXPECT_EQ(c.faults.duplicateBlocks, std::vector<uint32_t>{9});
  EXPECT_EQ(c.faults.swapBlocks, std::vector<uint32_t>{4});
  ASSERT_EQ(c.faults.downloadStatusReplies.size(), 2u);
  const DownloadStatusReply& r = c.faults.downloadStatusReplies[0];
  EXPECT_EQ(r.afterBlock, 12u);
  EXPECT_EQ(r.flags, 0x02);
  EXPECT_EQ(r.block, (BlockAddress{3, 1, 0x20, 1}));
  EXPECT_EQ(c.faults.downloadStatusReplies[1].block, BlockAddress{});
  EXPECT_TRUE(c.line.echo);
  EXPECT_EQ(c.line.dropByteEvery, 7u);
  EXPECT_EQ(c.line.lateEvery, 5u);
  EXPECT_EQ(c.line.lateMs, 1150u);
  EXPECT_EQ(c.line.noiseBeforeAckEvery, 3u);
  EXPECT_EQ(c.line.masterByteLostEvery, 9u);
  EXPECT_EQ(c.line.repeatEvery, 3u);
  EXPECT_EQ(c.line.repeatMs, 300u);
  EXPECT_EQ(c.line.insertNoiseEvery, 5u);
  EXPECT_EQ(c.line.floatingFrom, 40u);
  EXPECT_TRUE(c.line.loseLastByte);
  EXPECT_TRUE(c.line.echoLosesFirstByte);
  EXPECT_TRUE(c.line.echoLosesLastByte);
  EXPECT_EQ(c.line.echoTailLateMs, 50u);
  EXPECT_EQ(c.line.trapEvery, 25u);
  EXPECT_EQ(c.line.trapCopyMs, 325u);
  EXPECT_EQ(c.line.trapLateMs, 1540u);
  EXPECT_TRUE(c.line.trapNoise);
  EXPECT_EQ(c.line.holdPollEvery, 25u);
  EXPECT_TRUE(c.line.repeatOnlyAcknowledges);
  EXPECT_EQ(c.line.loseFunctionByte, 0x61);
  EXPECT_EQ(c.line.loseFunctionByteTimes, 2u);
  EXPECT_EQ(c.line.chatterMinMs, 50u);
  EXPECT_EQ(c.line.chatterMaxMs, 200u);
  EXPECT_EQ(c.line.flipBitsEvery, 4u);
  EXPECT_EQ(c.line.flipMasterBitsEvery, 6u);
  EXPECT_EQ(c.line.cancelEvery, 9u);
  EXPECT_EQ(c.line.cancelSystemReplies, 2u);
  EXPECT_EQ(c.line.damageOneIn, 15u);
  EXPECT_EQ(c.line.damageBytes, 2u);
  EXPECT_EQ(c.line.randomEvery, 10u);
  EXPECT_EQ(c.line.seed, 2u);
  EXPECT_EQ(c.saveFile, "/tmp/out.bin");
}

TEST(Options, TheCommandLineSetsEverySetting) {
  expectTheSettings(parse(kArguments));
}

TEST(Options, AScenarioFileReadsLikeTheCommandLine) {
  const ScenarioFile scenario(kScenario);
  expectTheSettings(parse({"--scenario", scenario.path()}));
}

TEST(Options, LoopsAreListedOrRanged) {
  EXPECT_EQ(parse({"--loops", "1-2,5,10"}).options.config.system.installedLoops, 0x213);
  EXPECT_EQ(parse({"--loops", "none"}).options.config.system.installedLoops, 0);
  // The layout may come after the loops.
  const ParsedOptions fourLoops = parse({"--loops", "2,3", "--layout", "4"});
  EXPECT_EQ(fourLoops.error, "");
  EXPECT_EQ(fourLoops.options.config.system.installedLoops, 0x6);
}

struct BadCase {
  std::vector<std::string> arguments;
  const char* error;
};

TEST(Options, BadOptionsAreRefusedWithTheReason) {
  const BadCase cases[] = {
      {{"--nodes", "3"}, "unknown option \"--nodes\""},
      {{"3"}, "unknown option \"3\""},
      {{"--node"}, "--node: needs an argument N"},
      {{"--node", "241"}, "--node: expected a number from 0 to 240, not \"241\""},
      {{"--node", "-1"}, "--node: expected a number from 0 to 240"},
      {{"--node", "0x"}, "--node: expected a number"},
      {{"--layout", "8"}, "--layout: expected 10 or 4"},
      {{"--loops", "0"}, "--loops: expected a number from 1 to 10"},
      {{"--loops", "5-3"}, "--loops: expected a number from 5 to 10"},
      {{"--loops", "1-2-3"}, "--loops: expected loops such as"},
      {{"--layout", "4", "--loops", "1,5"}, "a four-loop panel has loops 1 to 4"},
      {{"--job-name", std::string(41, 'J')}, "at most 40 characters"},
      {{"--time-scale", "0"}, "--time-scale: expected a number above 0"},
      {{"--time-scale", "fast"}, "--time-scale: expected a number above 0"},
      {{"--lose-lead-bytes", "3"}, "--lose-lead-bytes: expected a number from 1 to 2"},
      {{"--bad-checksum-every", "0"}, "--bad-checksum-every: expected a number from 1"},
      {{"--silence", "3"}, "--silence: expected N:MS"},
      {{"--silence", "3:0"}, "--silence: expected a number from 1"},
      {{"--download-status", "0:1"}, "--download-status: expected a number from 1"},
      {{"--download-status", "1:0x100"}, "expected a number from 0 to 255"},
      {{"--download-status", "1:1:3,0,0"}, "expected a block as TYPE,BANK,PAGE,HALF"},
      {{"--line-late", "5"}, "--line-late: expected N:MS"},
      {{"--line-late", "0:100"}, "--line-late: expected a number from 1"},
      {{"--line-drop-byte-every", "0"}, "--line-drop-byte-every: expected a number from 1"},
      {{"--line-trap", "25:325"}, "--line-trap: expected N:COPY_MS:LATE_MS"},
      {{"--line-lose-function-byte", "0x61"}, "--line-lose-function-byte: expected F:K"},
      {{"--line-chatter", "200:50"}, "--line-chatter: the longest time is below the shortest"},
      {{"--scenario", "/nonexistent/scenario"}, "cannot read"},
  };
  for (const BadCase& c : cases) {
    const ParsedOptions parsed = parse(c.arguments);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos)
        << c.arguments.front() << ": \"" << parsed.error << "\"";
  }
}

TEST(Options, AScenarioNamesTheLineOfItsError) {
  const ScenarioFile inner("--node 2\n");
  const ScenarioFile bad("--node 2\n# fine\n--qb yes\n");
  const ScenarioFile nested("--scenario " + inner.path() + "\n");
  EXPECT_NE(parse({"--scenario", bad.path()}).error.find(bad.path() + " line 3: --qb: takes no argument"),
            std::string::npos);
  EXPECT_NE(parse({"--scenario", nested.path()}).error.find("cannot name another scenario"),
            std::string::npos);
}

}  // namespace
}  // namespace panelsim
