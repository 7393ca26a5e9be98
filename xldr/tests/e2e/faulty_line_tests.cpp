// Transfers through a faulty line between the link and the panel: each of these lines costs
// time, not data, and a download or an upload over it completes with exactly the panel's data.
// Over a line that carries no answer whole, a transfer never completes: it goes on with failure
// lines until the user aborts it, and leaves the file as it was or the panel's download marked
// incomplete. An upload whose save fails all the same says so and leaves the file as it was: it
// never claims completion over damaged data.
#include <gtest/gtest.h>

#include <prolarch/qx7391/read_messages.h>
#include <prolarch/xldr/download_system_check.h>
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
  // The link switches RTS around each frame itself, as for a converter that follows RTS.
  bool manualRts = false;
  // The line spoils the first system reply in what a download rests on: taken on one read (the
  // line has shown no damage yet, as a damaged acknowledge before it may show), it has the
  // download done again. No other line makes a download send its blocks twice.
  bool spoilsWhatADownloadRestsOn = false;
  // Its spoilt answers are taken for damage where they stand, misnamed ones too: an upload reads a
  // block fewer than three times on average.
  bool fewReadsABlock = false;
};

void PrintTo(const FaultyLine& line, std::ostream* out) { *out << line.name; }

const FaultyLine kFaultyLines[] = {
    // Of a download's answers only the system reply is longer than an acknowledge.
    {"ByteLostFromEverySeventhLongAnswer", {.dropByteEvery = 7}, "line: byte ", /*hitsADownload=*/false},
    {"EveryFrameEchoed", {.echo = true}},
    {"EveryFifthAnswer1150msLate", {.lateEvery = 5, .lateMs = 1150}, "line: answer held back "},
    {"NoiseBeforeEveryThirdAcknowledge", {.noiseBeforeAckEvery = 3}, "line: noise before the acknowledge"},
    // An acknowledge names no frame: one that comes late, or twice, must not count for a frame
    // the panel heard damaged.
    {"EveryFifthAnswerLateAndEveryNinthFrameLosingAByteTowardThePanel",
     {.lateEvery = 5, .lateMs = 1150, .masterByteLostEvery = 9}, "line: answer held back "},
    {"EveryThirdAnswerRepeatedAndEverySeventhFrameLosingAByteTowardThePanel",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 300}, "line: answer repeated "},
    {"NoiseInsideEveryFifthAnswer", {.insertNoiseEvery = 5}, "line: noise inserted "},
    {"EchoWithItsTailLateWithManualRts", {.echo = true, .echoTailLateMs = 50}, nullptr, true, true},
    {"EchoWithoutItsFirstByte", {.echo = true, .echoLosesFirstByte = true}},
    {"EchoWithoutItsLastByteItsTailLate", {.echo = true, .echoLosesLastByte = true, .echoTailLateMs = 5}},
    // A message's acknowledge again 325 ms later, or noise then, where the next poll's answer
    // would be; that poll's own answer 1540 ms late; the next message unheard.
    {"EveryFifthAcknowledgeAgainAsAPollsAnswerThePollsOwnLateTheNextBlockUnheard",
     {.trapEvery = 5, .trapCopyMs = 325, .trapLateMs = 1540}, "line: trap: "},
    {"NoiseAfterEveryFifthAcknowledgeThePollsOwnAnswerLateTheNextBlockUnheard",
     {.trapEvery = 5, .trapCopyMs = 325, .trapLateMs = 1540, .trapNoise = true}, "line: trap: "},
    // A poll's answer held past any answer's time, until just after the next message, which the
    // panel does not hear: where that message's acknowledge would be. (Held more often than an
    // upload's run takes polls, it would take every request the upload makes.)
    {"Every25thPollsAnswerHeldUntilAfterTheNextMessageWhichGoesUnheard", {.holdPollEvery = 25},
     "line: the poll's answer held back"},
    // The first final command unheard, and every acknowledge given again 300 ms later.
    {"EveryAcknowledgeAgain300msLaterTheFirstFinalCommandUnheard",
     {.repeatEvery = 1, .repeatMs = 300, .repeatOnlyAcknowledges = true, .loseFunctionByte = 0x61,
      .loseFunctionByteTimes = 1},
     "line: answer repeated "},
    // Copies later than the copy window.
    {"EveryThirdAnswerAgain700msLaterAndEverySeventhFrameLosingAByteTowardThePanel",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 700}, "line: answer repeated "},
    {"EveryThirdAnswerAgain1000msLaterAndEverySeventhFrameLosingAByteTowardThePanel",
     {.masterByteLostEvery = 7, .repeatEvery = 3, .repeatMs = 1000}, "line: answer repeated "},
    // Two bit errors, every other time cancelling in the sum, both ways.
    {"TwoBitsFlippedInEveryFourthAnswerAndMessage", {.flipBitsEvery = 4, .flipMasterBitsEvery = 4},
     "line: two bits flipped"},
    {"RandomFaultsInOneAnswerOrFrameInTen", {.randomEvery = 10, .seed = 2}, "line: random: "},
    // The system reply comes first, with two errors that cancel in its sum (drawn so that they
    // take loop 2 away), before the line has shown any damage; so do every ninth answer after it,
    // and a byte in one answer in fifteen changes, which the sum shows.
    {"CancellingErrorsInTheSystemReplyAndEveryNinthAnswerAByteChangedInOneIn15",
     {.cancelEvery = 9, .cancelSystemReplies = 1, .damageOneIn = 15, .seed = 5}, "line: two bits flipped", true,
     false, true, true},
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

  void SetUpTheLink(TransferSession& session) const {
    session.manualRts = GetParam().manualRts;
    session.hardware = GetParam().manualRts ? HARDWARE_485_RTS_SWITCHED : HARDWARE_485_NO_RTS;
  }

  // The transfer went on with the system reply the panel gave: an upload with the whole of it, a
  // download with what it rests on (a panel answers with the System Data it was sent, and a
  // download that went on with a spoilt reply goes on again with one read after it).
  void ExpectTheReplyThePanelGave(const TransferSession& session, bool upload) const {
    const panelsim::Bytes reply = panelsim::systemReplyMessage(PanelBehindTheLine().system);
    const std::vector<uint8_t> given(reply.begin() + 2, reply.end());
    const std::vector<uint8_t>& used = session.Operation().SystemReply();
    if (upload) {
      EXPECT_EQ(used, given);
      return;
    }
    QX7391_SYSTEM_DATA panel;
    QX7391_SYSTEM_DATA wentOn;
    ASSERT_TRUE(QX7391_SYSTEM_MESSAGE::Decode(given.data(), static_cast<uint32_t>(given.size() + 2), &panel));
    ASSERT_TRUE(QX7391_SYSTEM_MESSAGE::Decode(used.data(), static_cast<uint32_t>(used.size() + 2), &wentOn));
    EXPECT_TRUE(DownloadRestsOnTheSame(panel, wentOn, session.Operation().Image().GetNodeSystemInfo(), kNode));
  }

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
  SetUpTheLink(session);
  Run(session, kTransferKindDownload);
  EXPECT_TRUE(session.Logged(Text(xldr_res::kDownloadDone)));
  EXPECT_FALSE(session.Logged(Text(xldr_res::kDownloadAborted)));
  ExpectPanelHoldsTheImage(session.Operation().Image());
  ExpectTheReplyThePanelGave(session, false);
  if (!GetParam().spoilsWhatADownloadRestsOn) {
    EXPECT_FALSE(session.Logged(LoadXldrText(xldr_text::kDownloadSystemInfoDiffers, TextSource::Own)));
  }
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
  SetUpTheLink(session);
  NonvolImageDatabase tables;
  Run(session, kTransferKindUpload, &tables, fresh);
  EXPECT_TRUE(session.Logged(Text(xldr_res::kUploadDone)));
  for (const std::string& line : session.lines) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  ExpectImageHoldsThePanelsMemory(session.Operation().Image());
  ExpectTheReplyThePanelGave(session, true);
  ExpectSamePoints(databasePath_, fresh);
  ExpectTheLineFaulted();
  if (GetParam().fewReadsABlock) {
    const auto [answers, blocks] = BlockAnswers();
    EXPECT_LT(answers, 3 * blocks);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, OverAFaultyLine, ::testing::ValuesIn(kFaultyLines),
                         [](const ::testing::TestParamInfo<FaultyLine>& info) { return std::string(info.param.name); });

// Lines that carry no answer whole: a floating line once the cable is pulled (two zero bytes
// after every frame), a transmitter that loses the last byte of every answer. Nothing on them
// is taken for an answer: a transfer goes on, with failure lines, until the user aborts it.
struct LineWithoutAnswers {
  const char* name;
  panelsim::LineFaults line;
};

void PrintTo(const LineWithoutAnswers& line, std::ostream* out) { *out << line.name; }

const LineWithoutAnswers kLinesWithoutAnswers[] = {
    {"FloatingAfterACablePulledAtTheFortiethFrame", {.floatingFrom = 40}},
    {"EveryAnswerLosingItsLastByte", {.loseLastByte = true}},
    // The line never falls quiet for long: the link may not settle it, and says so.
    {"ChatteringEvery50To200ms", {.chatterMinMs = 50, .chatterMaxMs = 200}},
};

class OverALineWithoutAnswers : public EndToEnd, public ::testing::WithParamInterface<LineWithoutAnswers> {
protected:
  void StartThePanel() {
    panelsim::Config config;
    config.system = PanelRecord(kNode, kLoops2And5);
    config.line = GetParam().line;
    StartPanel(config);
  }

  // The transfer tells the technician that the line fails.
  static void RunUntilAFailureLine(TransferSession& session) {
    const std::string notResponding = XldrOwnString(xldr_text::kPanelNotResponding);
    const std::string badChecksums = XldrOwnString(xldr_text::kBadChecksums);
    ASSERT_TRUE(session.loop.RunUntil(
        [&] { return session.Logged(notResponding) || session.Logged(badChecksums); }, std::chrono::hours(1)));
  }
};

TEST_P(OverALineWithoutAnswers, ADownloadGoesOnWithFailureLinesAndThePanelNeverHearsItComplete) {
  StartThePanel();
  TransferSession session(clock_);
  ASSERT_NO_FATAL_FAILURE(Start(session, kTransferKindDownload));
  ASSERT_NO_FATAL_FAILURE(RunUntilAFailureLine(session));
  AbortToTheEnd(session, xldr_res::kDownloadAborted);
  EXPECT_FALSE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
  EXPECT_EQ(PanelNotes("final command: download marked complete"), 0u);
}

TEST_P(OverALineWithoutAnswers, AnUploadGoesOnWithFailureLinesAndLeavesTheFileAsItWas) {
  ASSERT_TRUE(WriteFixtureNode(kNode, databasePath_));
  const std::vector<uint8_t> before = FileBytes(databasePath_);
  StartThePanel();
  TransferSession session(clock_);
  NonvolImageDatabase tables;
  ASSERT_NO_FATAL_FAILURE(Start(session, kTransferKindUpload, &tables));
  ASSERT_NO_FATAL_FAILURE(RunUntilAFailureLine(session));
  AbortToTheEnd(session, xldr_res::kUploadAborted);
  EXPECT_FALSE(session.Logged(LoadXldrText(xldr_res::kUploadDone, TextSource::Resource)));
  EXPECT_EQ(FileBytes(databasePath_), before);
}

INSTANTIATE_TEST_SUITE_P(Lines, OverALineWithoutAnswers, ::testing::ValuesIn(kLinesWithoutAnswers),
                         [](const ::testing::TestParamInfo<LineWithoutAnswers>& info) {
                           return std::string(info.param.name);
                         });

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
