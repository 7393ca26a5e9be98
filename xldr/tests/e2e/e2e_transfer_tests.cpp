#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/xldr/transfer_database_check.h>

#include "crafted_files.h"
#include "end_to_end_fixture.h"

namespace {

TEST_F(EndToEnd, ADownloadOfAFixtureNodeLeavesThePanelHoldingTheImageOfTheDatabase) {
  ASSERT_TRUE(WriteFixtureNode(kNode, databasePath_));
  StartPanel(kNode, kLoops2And5);
  TransferSession session(clock_);
  NonvolImageDatabase tables;
  Run(session, kTransferKindDownload, &tables);
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
  EXPECT_FALSE(session.Logged("Error"));
  ASSERT_NE(session.Operation().PanelSystem(), nullptr);
  ExpectPanelHoldsTheImage(*ImageFromDatabase(*session.Operation().PanelSystem(), databasePath_));
}

TEST_F(EndToEnd, AFourLoopDatabaseGoesIntoATenLoopPanelInThePanelsLayout) {
  ASSERT_TRUE(WriteFixtureNode(kNode, databasePath_, /*qx7391Database=*/0));
  StartPanel(kNode, kLoops2And5);
  TransferSession session(clock_);
  NonvolImageDatabase tables;
  Run(session, kTransferKindDownload, &tables);
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kConfigurationDiffers, TextSource::Resource)));
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
  const QX7391_SYSTEM_DATA* panel = session.Operation().PanelSystem();
  ASSERT_NE(panel, nullptr);

  // The blocks went out by the ten-loop table, and nothing by the four-loop one. (A block
  // comes twice in a row where two ranges share it, or where it had to be sent again.)
  using Address = std::array<uint8_t, 4>;
  const auto append = [](std::vector<Address>& blocks, const Address& block) {
    if (blocks.empty() || blocks.back() != block) blocks.push_back(block);
  };
  std::vector<Address> sent;
  for (const panelsim::LogEntry& entry : panel_->log()) {
    if (entry.kind != panelsim::LogKind::Received || entry.bytes.size() < 6 || entry.bytes[1] != 0x34) continue;
    append(sent, {entry.bytes[2], entry.bytes[3], entry.bytes[4], entry.bytes[5]});
  }
  std::vector<Address> expected;
  for (const NONVOL_BLOCK_DATA& block : BlocksOf(*panel, kTransferKindDownload)) {
    append(expected, {block.memoryType, block.bank, block.page, block.half});
  }
  EXPECT_EQ(sent, expected);
  ExpectPanelHoldsTheImage(*ImageFromDatabase(*panel, databasePath_, XLDR_PANEL_KIND_DIFFERS));
  const panelsim::MemoryImage memory = panel_->memory();
  EXPECT_EQ(PanelByte(memory, 3, 0, 0xFFAC), 0xAB);  // the ten-loop kind markers
  EXPECT_EQ(PanelByte(memory, 3, 1, 0xE400), 0x5B);
  EXPECT_EQ(PanelByte(memory, 3, 0, 0x7B01) & 0x08, 0);
}

TEST_F(EndToEnd, AnUploadFillsAFreshDatabaseWithTheNodeThePanelHolds) {
  // The panel gets the fixture node by a download, then gives it back into a fresh database.
  // Before the download its loops mix the modes: loop 2 runs its detectors in their mode and its
  // modules not, loop 5 the other way round; the fixture runs both in their modes.
  ASSERT_TRUE(WriteFixtureNode(kNode, databasePath_));
  StartPanel(kNode, kLoops2And5, {}, false, /*detectorModes=*/0x0002, /*moduleModes=*/0x0010);
  NonvolImageDatabase tables;
  {
    TransferSession download(clock_);
    Run(download, kTransferKindDownload, &tables);
  }
  const std::string fresh = (folder_ / "fresh.mdb").string();
  fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", fresh);
  TransferSession upload(clock_);
  Run(upload, kTransferKindUpload, &tables, fresh);
  EXPECT_TRUE(upload.Logged(LoadXldrText(xldr_res::kUploadDone, TextSource::Resource)));
  for (const std::string& line : upload.lines) EXPECT_EQ(line.find("Error"), std::string::npos) << line;

  // The fresh database holds the fixture's points again, and its system row as the download
  // wrote it: the panel answers with the System Data it holds.
  ExpectSamePoints(databasePath_, fresh);
  QX7391_SYSTEM_DATA written;
  ASSERT_EQ(ReadSystemInfoFromDatabase(kNode, written, databasePath_.c_str()), LEDGERIO_MGR_SUCCESS);
  QX7391_SYSTEM_DATA saved;
  ASSERT_EQ(ReadSystemInfoFromDatabase(kNode, saved, fresh.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_STREQ(saved.jobName, written.jobName);
  EXPECT_EQ(saved.alarmVerificationTime, written.alarmVerificationTime);
  EXPECT_EQ(saved.zoneBoundary, written.zoneBoundary);
  for (const int loop : {2, 5}) {
    SCOPED_TRACE(loop);
    EXPECT_EQ(saved.loopStyle[loop], written.loopStyle[loop]);
    EXPECT_EQ(saved.detectorMode[loop], 1);
    EXPECT_EQ(saved.moduleMode[loop], 1);
  }
}

TEST_F(EndToEnd, ADownloadUnderFaultsStillLeavesThePanelHoldingTheImage) {
  panelsim::FaultScript faults;
  faults.controlReplyEvery = 37;  // no status: the block goes out again after 5000 ms
  faults.silences = {{.fromMessage = 60, .milliseconds = 3000}};  // blocks lost, until the restart below
  // Data replies: 1 system information, 2 pause, 3 resume, 4 restart, 5 resend-from.
  faults.badChecksumEvery = 3;  // the resume is lost: the pause runs its 40 s
  faults.downloadStatusReplies = {{30, panelsim::kStatusPause, {}},
                                  {30, 0x00, {}},
                                  {120, panelsim::kStatusRestartA, {}},
                                  {200, panelsim::kStatusGoOnFromBlock, {2, 1, 0x7D, 1}}};
  StartPanel(kNode, kLoops2And5, faults);
  TransferSession session(clock_);
  Run(session, kTransferKindDownload);
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
  ExpectPanelHoldsTheImage(session.Operation().Image());
  // Every fault happened (how often depends on the timing of the run; on a busy machine a
  // reply can come too late for its cycle and be lost, so the restart may never arrive).
  EXPECT_GE(PanelNotes("fault: AB CD 76"), 1u);
  EXPECT_GE(PanelNotes("silent: message"), 1u);
  EXPECT_GE(PanelNotes("fault: wrong checksum"), 1u);
  EXPECT_GE(PanelNotes("fault: download status"), 4u);
}

TEST_F(EndToEnd, APanelThatFallsSilentNeverHearsDownloadComplete) {
  constexpr uint32_t kForever = 24 * 3600 * 1000;
  struct Case {
    const char* name;
    panelsim::FaultScript faults;
    bool everyBlockStored;
  };
  panelsim::FaultScript silentFrom60;
  silentFrom60.silences = {{.fromMessage = 60, .milliseconds = kForever}};
  panelsim::FaultScript silentOnceStored;
  silentOnceStored.silences = {
      {.milliseconds = kForever, .afterStoring = LastPatternBlock(PanelRecord(kNode, kLoops2And5))}};
  panelsim::FaultScript deafFrom60;
  deafFrom60.ignoreMessagesFrom = 60;
  const Case cases[] = {
      {"silent from the 60th message on", silentFrom60, false},
      {"silent once the last block is stored", silentOnceStored, true},
      // Each poll's acknowledge proves the line, but not the block the panel keeps ignoring.
      {"deaf to messages from the 60th on, polls still acknowledged", deafFrom60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPanel(kNode, kLoops2And5, c.faults);
    TransferSession session(clock_);
    ASSERT_NO_FATAL_FAILURE(Start(session, kTransferKindDownload));
    // Each message that met silence was sent again at once, and every fiftieth says so.
    ASSERT_TRUE(
        session.loop.RunUntil([&] { return session.Logged("Communications Failure: Panel is not responding."); },
                              kTransferLimit));
    EXPECT_FALSE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
    ASSERT_NO_FATAL_FAILURE(AbortToTheEnd(session, xldr_res::kDownloadAborted));
    EXPECT_FALSE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
    EXPECT_EQ(PanelNotes("final command"), 0u);
    if (c.everyBlockStored) {
      EXPECT_EQ(DownloadDifference(panel_->memory(), session.Operation().Image(), /*complete=*/false), "")
          << "the panel holds every block and knows its download is incomplete";
    }
    panel_->stop();
    panel_.reset();
  }
}

TEST_F(EndToEnd, ADownloadGoesOnThroughAFewSecondsOfSilenceAndCompletes) {
  panelsim::FaultScript faults;
  faults.silences = {{.fromMessage = 60, .milliseconds = 5000}};
  StartPanel(kNode, kLoops2And5, faults);
  TransferSession session(clock_);
  Run(session, kTransferKindDownload);
  EXPECT_GE(PanelNotes("silent: message"), 1u) << "messages were lost";
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
  ExpectPanelHoldsTheImage(session.Operation().Image());
  EXPECT_GE(PanelNotes("final command: download marked complete"), 1u);
}

TEST_F(EndToEnd, ALineThatHangsUpDuringADownloadLogsLittleAndAbortEndsIt) {
  StartPanel(kNode, kLoops2And5);
  TransferSession session(clock_);
  ASSERT_NO_FATAL_FAILURE(Start(session, kTransferKindDownload));
  ASSERT_TRUE(session.loop.RunUntil([&] { return PanelNotes("stored ") >= 20; }, kTransferLimit));
  const std::string device = panel_->devicePath();
  panel_->stop();  // the far end closes: every read and write of the port fails from now on

  const size_t before = session.lines.size();
  const MonotonicClock::Duration start = clock_.Now();
  session.loop.RunFor(std::chrono::seconds(60));
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock_.Now() - start).count();
  const size_t added = session.lines.size() - before;
  EXPECT_GE(added, 1u);
  EXPECT_LE(added, static_cast<size_t>(seconds) + 3) << "at most about one line a second";
  // The port, its device and the system's reason (a failed write or read, or the hang-up the
  // read saw first), once.
  std::vector<std::string> naming;
  for (const std::string& line : session.lines) {
    if (line.find(device) != std::string::npos) naming.push_back(line);
  }
  ASSERT_EQ(naming.size(), 1u);
  const std::string port = "comm port COM4 (" + device + "): ";
  ASSERT_NE(naming[0].find(port), std::string::npos) << naming[0];
  EXPECT_GT(naming[0].size(), naming[0].find(port) + port.size()) << "with the reason";

  ASSERT_NO_FATAL_FAILURE(AbortToTheEnd(session, xldr_res::kDownloadAborted));
  EXPECT_FALSE(session.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)));
}

TEST_F(EndToEnd, AnUploadReadsEveryRangeOfThePanel) {
  panelsim::FaultScript faults;
  faults.duplicateBlocks = {5, 130};
  faults.swapBlocks = {40};
  faults.badChecksumEvery = 97;
  StartPanel(kNode, kLoops2And5, faults, /*diagnostics=*/true);
  TransferSession session(clock_);
  Run(session, kTransferKindUpload);
  EXPECT_TRUE(session.Logged(LoadXldrText(xldr_res::kUploadDone, TextSource::Resource)));

  ExpectImageHoldsThePanelsMemory(session.Operation().Image());
  EXPECT_EQ(PanelNotes("goes out again"), 2u);
  EXPECT_EQ(PanelNotes("swapped"), 1u);
  EXPECT_GT(PanelNotes("fault: wrong checksum"), 3u);
  std::vector<std::string> expected = {"system", "diagnostics", "devices", "devices", "devices", "devices", "zones",
                                       "zones", "annunciators"};
  expected.insert(expected.end(), 32, "annunciator points");
  EXPECT_EQ(tables_.saved, expected);
}

TEST_F(EndToEnd, ANodeNumberMismatchAbortsAndWritesNothing) {
  for (const uint32_t kind : {kTransferKindDownload, kTransferKindUpload}) {
    SCOPED_TRACE(kind);
    StartPanel(9, kLoops2And5);
    const panelsim::MemoryImage before = panel_->memory();
    const std::vector<uint8_t> database = FileBytes(databasePath_);
    TransferSession session(clock_);
    Run(session, kind);
    EXPECT_TRUE(session.Logged("N5 - Error: Panel Node ID and database Node ID do not match."));
    const uint32_t aborted = kind == kTransferKindUpload ? xldr_res::kUploadAborted : xldr_res::kDownloadAborted;
    EXPECT_TRUE(session.Logged(LoadXldrText(aborted, TextSource::Resource)));
    EXPECT_FALSE(PanelReceived(0x34));
    EXPECT_FALSE(PanelReceived(0x33));
    EXPECT_TRUE(std::ranges::equal(panel_->memory().bytes(), before.bytes()));
    EXPECT_EQ(FileBytes(databasePath_), database);
    EXPECT_TRUE(tables_.saved.empty());
    panel_->stop();
    panel_.reset();
  }
}

// Site files that somebody else made: a download of node 5 from each into the panel and an upload of
// it back into the same file run the transfer's own statements, or the file is refused before any
// transfer. Nothing is written outside the file's folder and node 7 of the file stays as it was.
class CraftedFileTransfers : public EndToEnd, public ::testing::WithParamInterface<prolarch::schema::test::CraftedFile> {
protected:
  // Every row of node 7 in the node tables, as text.
  static std::string OtherNode(const std::string& path) {
    prolarch::dao::Database db = prolarch::dao::Database::Open(path, {.readOnly = true});
    std::string rows;
    for (const char* table : {"QX7391 System Data", "QX7391 Loop Data", "QX7391 Device Data", "QX7391 Annunciators",
                              "QX7391 Annunciator Points"}) {
      for (auto row = db.OpenRecordset(
               "SELECT * FROM [" + std::string(table) + "] WHERE [Node ID] = 7 ORDER BY 1, 2, 3, 4, 5",
               prolarch::dao::RecordsetType::Snapshot);
           !row.Eof(); row.MoveNext()) {
        for (int32_t f = 0; f < static_cast<int32_t>(row.Fields().size()); ++f) rows += row.Field(f).AsTextOr("<null>") + "|";
        rows += "\n";
      }
    }
    return rows;
  }
};

TEST_P(CraftedFileTransfers, ADownloadAndAnUploadRunTheTransfersOwnSql) {
  const fs::path elsewhere = folder_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(folder_ / "site");
  const std::string path = (folder_ / "site" / "site.mdb").string();
  prolarch::schema::test::MakeCraftedFile((fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat").string(), path, GetParam(),
                                          elsewhere.string());
  const std::string other = OtherNode(path);
  ASSERT_FALSE(other.empty());
  // The file is held against the template as the program chooses it: one whose tables are not the
  // template's is refused, naming it and the table, and takes part in no transfer.
  const std::vector<uint8_t> bytes = FileBytes(path);
  const std::optional<std::string> refusal = TransferDatabaseRefusal(
      path, TransferDirection::Upload, (fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat").string());
  if (!GetParam().differingTable.empty()) {
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(path), std::string::npos) << *refusal;
    EXPECT_NE(refusal->find("[" + GetParam().differingTable + "]"), std::string::npos) << *refusal;
    EXPECT_EQ(FileBytes(path), bytes);
    return;
  }
  ASSERT_EQ(refusal, std::nullopt) << *refusal;
  StartPanel(kNode, 0x0001);
  NonvolImageDatabase tables;
  bool downloaded = false;
  {
    TransferSession download(clock_);
    Run(download, kTransferKindDownload, &tables, path);
    // Rows past their columns' rules are not read into the panel: the download says so and stops.
    downloaded = download.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource));
    EXPECT_EQ(downloaded, !GetParam().breaksRules);
  }
  {
    TransferSession upload(clock_);
    Run(upload, kTransferKindUpload, &tables, path);
    // A panel that took no download holds only its seed pattern, which is no node's programming:
    // the upload is not saved and says so.
    EXPECT_EQ(upload.Logged(LoadXldrText(xldr_res::kUploadDone, TextSource::Resource)), downloaded)
        << ::testing::PrintToString(upload.lines);
    EXPECT_EQ(upload.Logged(LoadXldrText(xldr_res::kUploadAborted, TextSource::Resource)), !downloaded);
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(OtherNode(path), other);
}

INSTANTIATE_TEST_SUITE_P(Files, CraftedFileTransfers, ::testing::ValuesIn(prolarch::schema::test::CraftedFiles()),
                         [](const auto& info) { return prolarch::schema::test::CraftedFileTestName(info.param); });

}  // namespace
