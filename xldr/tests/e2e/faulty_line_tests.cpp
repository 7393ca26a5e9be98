// Transfers through a faulty line between the link and the panel: each of these lines costs
// time, not data, and a download or an upload over it completes with exactly the panel's data.
// An upload whose save fails all the same says so and leaves the file as it was: it never
// claims completion over damaged data.
#include <gtest/gtest.h>

#include <prolarch/xldr/own_strings.h>

#include <algorithm>

#include "debug_capture.h"
#include "end_to_end_fixture.h"

namespace {

struct FaultyLine {
  const char* name;
  panelsim::LineFaults line;
  // What the panel simulator notes each time the line's fault hits; an echo leaves no note.
  const char* note = nullptr;
  bool hitsADownload = true;
};

void PrintTo(const FaultyLine& line, std::ostream* out) { *out << line.name; }

const FaultyLine kFaultyLines[] = {
    // Of a download's answers only the system reply is longer than an acknowledge.
    {"ByteLostFromEverySeventhLongAnswer", {.dropByteEvery = 7}, "line: byte ", /*hitsADownload=*/false},
    {"EveryFrameEchoed", {.echo = true}},
    {"EveryFifthAnswer1150msLate", {.lateEvery = 5, .lateMs = 1150}, "line: answer held back "},
    {"NoiseBeforeEveryThirdAcknowledge", {.noiseBeforeAckEvery = 3}, "line: noise before the acknowledge"},
};

class OverAFaultyLine : public EndToEnd, public ::testing::WithParamInterface<FaultyLine> {
protected:
  // The panel of node 5 with loops 2 and 5, behind the line of the test.
  panelsim::Config PanelBehindTheLine() const {
    panelsim::Config config;
    config.system = PanelRecord(kNode, kLoops2And5);
    config.line = GetParam().line;
    return config;
  }

  std::string Text(uint32_t id) const { return LoadXldrText(id, TextSource::Resource); }

  // The line's fault did hit the transfer that ran.
  void ExpectTheLineFaulted() const {
    if (GetParam().note) {
      EXPECT_GE(PanelNotes(GetParam().note), 1u);
    }
  }
};

TEST_P(OverAFaultyLine, ADownloadLeavesThePanelHoldingTheImage) {
  StartPanel(PanelBehindTheLine());
  TransferSession session(clock_);
  Run(session, kTransferKindDownload);
  EXPECT_TRUE(session.Logged(Text(xldr_res::kDownloadDone)));
  EXPECT_FALSE(session.Logged(Text(xldr_res::kDownloadAborted)));
  ExpectPanelHoldsTheImage(session.Operation().Image());
  if (GetParam().hitsADownload) ExpectTheLineFaulted();
}

TEST_P(OverAFaultyLine, AnUploadFillsTheDatabaseWithWhatThePanelHolds) {
  ASSERT_TRUE(WriteFixtureNode(kNode, databasePath_));
  const panelsim::Config config = PanelBehindTheLine();
  StartPanel(config);
  HoldInThePanel(*ImageFromDatabase(ReportedSystem(config.system), databasePath_));
  const std::string fresh = (folder_ / "fresh.mdb").string();
  fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", fresh);

  TransferSession session(clock_);
  NonvolImageDatabase tables;
  Run(session, kTransferKindUpload, &tables, fresh);
  EXPECT_TRUE(session.Logged(Text(xldr_res::kUploadDone)));
  for (const std::string& line : session.lines) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  ExpectImageHoldsThePanelsMemory(session.Operation().Image());
  ExpectSamePoints(databasePath_, fresh);
  ExpectTheLineFaulted();
}

INSTANTIATE_TEST_SUITE_P(Lines, OverAFaultyLine, ::testing::ValuesIn(kFaultyLines),
                         [](const ::testing::TestParamInfo<FaultyLine>& info) { return std::string(info.param.name); });

// What the panel sent reached the program whole, but one of its equations does not decode: the
// save fails, and the file keeps the node as it was, byte for byte.
TEST_F(EndToEnd, AnUploadWhoseSaveFailsSaysSoAndLeavesTheFileAsItWas) {
  ASSERT_TRUE(WriteFixtureNode(kNode, databasePath_));
  const panelsim::SystemRecord record = PanelRecord(kNode, kLoops2And5);
  StartPanel(kNode, kLoops2And5);
  HoldInThePanel(*ImageFromDatabase(ReportedSystem(record), databasePath_));
  // The forward equation of L2D2 (14 bytes a detector from 0x0E20, loop after loop) gets a
  // count that no equation has.
  const uint16_t equation = 0x0E20 + (99 + 1) * 14;
  const uint8_t badCount = 0xF8;
  ASSERT_TRUE(panel_->writeMemory(3, 0, equation, std::span(&badCount, 1)));
  const std::vector<uint8_t> before = FileBytes(databasePath_);

  TransferSession session(clock_);
  NonvolImageDatabase tables;
  {
    const DebugCapture debug;
    Run(session, kTransferKindUpload, &tables);
    EXPECT_NE(std::ranges::find(debug.lines, "Err: bad forward CBE for N5L2D2."), debug.lines.end());
  }
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kSaveDetectorsFailed, TextSource::Resource)));
  EXPECT_TRUE(session.Logged(XldrOwnString(xldr_text::kUploadNotStored)));
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kUploadAborted, TextSource::Resource)));
  EXPECT_FALSE(session.Logged(LoadXldrText(xldr_res::kUploadDone, TextSource::Resource)));
  EXPECT_EQ(FileBytes(databasePath_), before);
}

}  // namespace
