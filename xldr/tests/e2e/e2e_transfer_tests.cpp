#include <gtest/gtest.h>

#include <prolarch/platform/scaled_clock.h>
#include <prolarch/qx7391/nonvol_range_mgr.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/xldr/resource_ids.h>
#include <prolarch/xldr/transfer_log.h>

#include <array>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>

#include "crafted_files.h"
#include "panelsim/simulator.h"
#include "panelsim/system_record.h"
#include "fixture_node.h"
#include "panel_memory_check.h"
#include "pattern_image_database.h"
#include "transfer_session.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// The protocol's waits (500 ms and 1100 ms between blocks, 20 s without an answer) pass
// this many times faster, on both ends of the line.
constexpr double kSpeedUp = 100;
constexpr uint8_t kNode = 5;
constexpr uint16_t kLoops2And5 = 0x0012;
constexpr auto kTransferLimit = std::chrono::hours(2);

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every byte a function of its place, unlike the pattern a download writes.
void SeedPanel(panelsim::PanelSimulator& panel) {
  const std::pair<uint8_t, uint8_t> spaces[] = {{2, 0}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
  for (const auto& [type, bank] : spaces) {
    std::vector<uint8_t> bytes(panelsim::kSpaceSize);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8) + type * 31 + bank);
    panel.writeMemory(type, bank, 0, bytes);
  }
}

std::array<uint8_t, panelsim::kBlockSize> PanelBlock(const panelsim::MemoryImage& memory, const NONVOL_BLOCK_DATA& b) {
  std::array<uint8_t, panelsim::kBlockSize> data{};
  memory.readBlock({b.memoryType, b.bank, b.page, b.half}, data);
  return data;
}

uint8_t PanelByte(const panelsim::MemoryImage& memory, uint8_t memoryType, uint8_t bank, uint16_t address) {
  uint8_t byte = 0;
  memory.read(memoryType, bank, address, std::span(&byte, 1));
  return byte;
}

// The image a download builds from the database at `path` for the ten-loop node `panel`
// describes; `systemResult` is what its system loader gives.
std::unique_ptr<NONVOL_IMAGE_QX7391> ImageFromDatabase(const QX7391_SYSTEM_DATA& panel, const std::string& path,
                                                       XLDR_ERR systemResult = XLDR_SUCCESS) {
  auto image = std::make_unique<NONVOL_IMAGE_QX7391>();
  image->InitNonvolImage(kNode, KELVA_NODE_QX7391);
  image->StoreSystemInfoFromNode(&panel);
  NonvolImageDatabase tables;
  EXPECT_EQ(tables.LoadSystemAndMiscInfo(*image, path), systemResult);
  for (const uint8_t kind : {1, 2}) {
    for (uint8_t loop = 1; loop <= 10; ++loop) EXPECT_EQ(tables.LoadDeviceInfo(*image, kind, loop, path), XLDR_SUCCESS);
  }
  EXPECT_EQ(tables.LoadZoneInfo(*image, 1, path), XLDR_SUCCESS);
  EXPECT_EQ(tables.LoadZoneInfo(*image, 0, path), XLDR_SUCCESS);
  EXPECT_EQ(tables.LoadAnnunciatorInfo(*image, path), XLDR_SUCCESS);
  for (uint8_t annunciator = 1; annunciator <= 32; ++annunciator) {
    EXPECT_EQ(tables.LoadAnnunPointInfo(*image, annunciator, path), XLDR_SUCCESS);
  }
  image->InsertIncompleteDnloadFlagBytesIntoImage();
  return image;
}

// The last block a download of the pattern's image sends to the panel that `record` describes.
panelsim::BlockAddress LastPatternBlock(const panelsim::SystemRecord& record) {
  const panelsim::Bytes reply = panelsim::appendChecksum(panelsim::systemReplyMessage(record));
  QX7391_SYSTEM_DATA panel;
  EXPECT_TRUE(QX7391_SYSTEM_MESSAGE::Decode(reply.data() + 2, static_cast<uint32_t>(reply.size()), &panel));
  auto image = std::make_unique<NONVOL_IMAGE_QX7391>();
  image->InitNonvolImage(kNode, KELVA_NODE_QX7391);
  image->StoreSystemInfoFromNode(&panel);
  PatternImageDatabase tables;
  tables.LoadSystemAndMiscInfo(*image, "");
  const NONVOL_BLOCK_DATA last = BlocksOf(image->GetNodeSystemInfo(), kTransferKindDownload).back();
  return {last.memoryType, last.bank, last.page, last.half};
}

panelsim::SystemRecord PanelRecord(uint8_t node, uint16_t loops) {
  panelsim::SystemRecord record;
  record.node = node;
  record.installedLoops = loops;
  return record;
}

class EndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "xldr-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    databasePath_ = (folder_ / "site.mdb").string();
    fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", databasePath_);
  }
  void TearDown() override {
    if (panel_) panel_->stop();
    fs::remove_all(folder_);
  }

  // `detectorModes` and `moduleModes`: bit n-1 for loop n.
  void StartPanel(uint8_t node, uint16_t loops, const panelsim::FaultScript& faults = {}, bool diagnostics = false,
                  uint16_t detectorModes = 0, uint16_t moduleModes = 0) {
    panelsim::Config config;
    config.system = PanelRecord(node, loops);
    config.system.improvedDiagnostics = diagnostics;
    config.system.detectorModeLoops = detectorModes;
    config.system.moduleModeLoops = moduleModes;
    config.faults = faults;
    config.timing.timeScale = 1.0 / kSpeedUp;
    // Master frames here all end by their length; the gap only cuts a frame the pseudo-
    // terminal happens to deliver in two reads, which must not happen on a busy machine.
    config.timing.idleGapMs = 15 * kSpeedUp;
    panel_ = std::make_unique<panelsim::PanelSimulator>(config);
    ASSERT_EQ(panel_->start(), "");
    SeedPanel(*panel_);
  }

  // Starts one transfer of node 5, by default with the pattern's tables.
  void Start(TransferSession& session, uint32_t kind, ImageDatabase* tables = nullptr,
             const std::string& databasePath = "") {
    const std::string& path = databasePath.empty() ? databasePath_ : databasePath;
    ASSERT_TRUE(session.Start(panel_->devicePath(), kind, kNode, path, 0, database_,
                              tables != nullptr ? *tables : tables_));
  }

  // Runs one transfer of node 5 to its end.
  void Run(TransferSession& session, uint32_t kind, ImageDatabase* tables = nullptr,
           const std::string& databasePath = "") {
    ASSERT_NO_FATAL_FAILURE(Start(session, kind, tables, databasePath));
    ASSERT_TRUE(session.RunToEnd(kTransferLimit));
    EXPECT_EQ(session.activity.back(), false);
  }

  // The user aborts the transfer; it ends, and says so.
  static void AbortToTheEnd(TransferSession& session, uint32_t abortedText) {
    EXPECT_EQ(session.manager.AbortAllXldrOps(false), XLDR_MGR_OK);
    ASSERT_TRUE(session.RunToEnd(std::chrono::minutes(1)));
    // Nothing is logged for an operation that has ended.
    ASSERT_FALSE(session.lines.empty());
    EXPECT_NE(session.lines.back().find(LoadXldrText(abortedText, TextSource::Resource)), std::string::npos)
        << session.lines.back();
  }

  // After a download: the panel holds the image in every block the download visits, and the
  // markers of an incomplete download now read complete.
  void ExpectPanelHoldsTheImage(const NONVOL_IMAGE_QX7391& image) {
    ASSERT_GT(BlocksOf(image.GetNodeSystemInfo(), kTransferKindDownload).size(), 500u);
    EXPECT_EQ(DownloadDifference(panel_->memory(), image), "");
  }

  // How many of the panel's notes hold `text`.
  size_t PanelNotes(const std::string& text) const {
    size_t count = 0;
    for (const panelsim::LogEntry& entry : panel_->log()) {
      count += entry.kind == panelsim::LogKind::Note && entry.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
  }

  // The devices, zones and annunciator points of node 5 in two databases are the same, as
  // far as the panel's memory holds them: an empty CCBE comes back in its one form "()",
  // and the annunciator points' LED columns are not in the memory at all.
  static void ExpectSamePoints(const std::string& expectedPath, const std::string& actualPath) {
    for (const uint8_t loop : {2, 5}) {
      for (const deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
        QX7391_DEVICE_DATA expected[99], actual[99];
        uint16_t expectedCount = 0, actualCount = 0;
        ASSERT_EQ(ReadDevicesFromDatabase(kNode, loop, kind, expected, expectedCount, expectedPath.c_str()),
                  LEDGERIO_MGR_SUCCESS);
        ASSERT_EQ(ReadDevicesFromDatabase(kNode, loop, kind, actual, actualCount, actualPath.c_str()),
                  LEDGERIO_MGR_SUCCESS);
        ASSERT_EQ(actualCount, expectedCount);
        for (uint16_t i = 0; i < expectedCount; ++i) {
          SCOPED_TRACE(std::string("L") + std::to_string(loop) + " " + expected[i].label);
          EXPECT_EQ(actual[i].addr2, expected[i].addr2);
          EXPECT_EQ(actual[i].networkId, 0);
          EXPECT_EQ(actual[i].typeId, expected[i].typeId);
          EXPECT_STREQ(actual[i].label, expected[i].label);
          EXPECT_STREQ(actual[i].cbe, expected[i].cbe);
          EXPECT_EQ(actual[i].forwardActivated, expected[i].forwardActivated);
          EXPECT_EQ(actual[i].disabled, expected[i].disabled);
          EXPECT_EQ(actual[i].annunciatorPanelMap, expected[i].annunciatorPanelMap);
          EXPECT_EQ(actual[i].annunciatorPointMap, expected[i].annunciatorPointMap);
        }
      }
    }
    std::vector<QX7391_ZONE_DATA> expected(240), actual(240);
    uint16_t expectedCount = 0, actualCount = 0;
    ASSERT_EQ(ReadZonesFromDatabase(kNode, 0, expected.data(), expectedCount, expectedPath.c_str()),
              LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(ReadZonesFromDatabase(kNode, 0, actual.data(), actualCount, actualPath.c_str()), LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(actualCount, expectedCount);
    for (uint16_t i = 0; i < expectedCount; ++i) {
      SCOPED_TRACE(expected[i].label);
      EXPECT_EQ(actual[i].typeId, expected[i].typeId);
      EXPECT_STREQ(actual[i].label, expected[i].label);
      EXPECT_STREQ(actual[i].cbe, expected[i].cbe);
      const bool emptyCcbe = std::strcmp(expected[i].ccbe, "()") == 0 || std::strcmp(expected[i].ccbe, "OR()") == 0;
      EXPECT_STREQ(actual[i].ccbe, emptyCcbe ? "()" : expected[i].ccbe);
      EXPECT_EQ(actual[i].disabled, expected[i].disabled);
    }
    std::vector<QX7391_ANNUNCIATOR_DATA> expectedPoints(64), actualPoints(64);
    for (uint8_t annunciator = 1; annunciator <= 4; ++annunciator) {
      ASSERT_EQ(ReadAnnunPointsFromDatabase(kNode, annunciator, expectedPoints.data(), expectedCount,
                                            expectedPath.c_str()),
                LEDGERIO_MGR_SUCCESS);
      ASSERT_EQ(ReadAnnunPointsFromDatabase(kNode, annunciator, actualPoints.data(), actualCount, actualPath.c_str()),
                LEDGERIO_MGR_SUCCESS);
      ASSERT_EQ(actualCount, expectedCount);
      for (uint16_t i = 0; i < expectedCount; ++i) {
        EXPECT_EQ(actualPoints[i].addr2, expectedPoints[i].addr2);
        EXPECT_EQ(actualPoints[i].typeId, expectedPoints[i].typeId);
      }
    }
  }

  bool PanelReceived(uint8_t function) const {
    for (const panelsim::LogEntry& entry : panel_->log()) {
      if (entry.kind == panelsim::LogKind::Received && entry.bytes.size() > 2 && entry.bytes[0] == 0x40 &&
          entry.bytes[1] == function) {
        return true;
      }
    }
    return false;
  }

  ScaledClock clock_{kSpeedUp};
  fs::path folder_;
  std::string databasePath_;
  std::unique_ptr<panelsim::PanelSimulator> panel_;
  LedgerioTransferDatabase database_;
  PatternImageDatabase tables_;
};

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
  // Its loops mix the modes: loop 2 runs its detectors in their mode and its modules not,
  // loop 5 the other way round.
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

  // The fresh database holds the fixture's points again, and each loop's modes as the panel
  // reported them. (The rest of its system row comes from the panel's system reply, which the
  // simulator answers with a fixed record.)
  ExpectSamePoints(databasePath_, fresh);
  QX7391_SYSTEM_DATA saved;
  ASSERT_EQ(ReadSystemInfoFromDatabase(kNode, saved, fresh.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(saved.detectorMode[2], 1);
  EXPECT_EQ(saved.moduleMode[2], 0);
  EXPECT_EQ(saved.detectorMode[5], 0);
  EXPECT_EQ(saved.moduleMode[5], 1);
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

  const NONVOL_IMAGE_QX7391& image = session.Operation().Image();
  const panelsim::MemoryImage memory = panel_->memory();
  const std::vector<NONVOL_BLOCK_DATA> blocks = BlocksOf(image.GetPanelSystemInfo(), kTransferKindUpload);
  ASSERT_GT(blocks.size(), 500u);
  for (NONVOL_BLOCK_DATA block : blocks) {
    image.GetNonVolBlockFromBuffer(&block);
    const auto held = PanelBlock(memory, block);
    ASSERT_TRUE(std::equal(held.begin(), held.end(), block.data))
        << "type " << int{block.memoryType} << " page " << std::hex << int{block.page};
  }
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
// it back into the same file run the transfer's own statements. Nothing is written outside the
// file's folder and node 7 of the file stays as it was.
class CraftedFileTransfers : public EndToEnd, public ::testing::WithParamInterface<prolarch::schema::test::CraftedFile> {
protected:
  // Every row of node 7 in the node tables, as text.
  static std::string OtherNode(const std::string& path) {
    prolarch::dao::Database db = prolarch::dao::Database::Open(path, {.readOnly = true});
    std::string rows;
    for (const char* table : {"QX7391 System Data", "QX7391 Loop Data", "QX7391 Device Data", "QX7391 Annunciators",
                              "QX7391 Annunciator Points"}) {
      for (auto row = db.OpenRecordset("SELECT * FROM [" + std::string(table) + "] WHERE [Node ID] = 7 ORDER BY rowid",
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
  StartPanel(kNode, 0x0001);
  NonvolImageDatabase tables;
  {
    TransferSession download(clock_);
    Run(download, kTransferKindDownload, &tables, path);
    // Rows past their columns' rules are not read into the panel: the download says so and stops.
    EXPECT_EQ(download.Logged(LoadXldrText(xldr_res::kDownloadDone, TextSource::Resource)), !GetParam().breaksRules);
  }
  {
    TransferSession upload(clock_);
    Run(upload, kTransferKindUpload, &tables, path);
    EXPECT_TRUE(upload.Logged(LoadXldrText(xldr_res::kUploadDone, TextSource::Resource)));
  }
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(OtherNode(path), other);
}

INSTANTIATE_TEST_SUITE_P(Files, CraftedFileTransfers, ::testing::ValuesIn(prolarch::schema::test::CraftedFiles()),
                         [](const auto& info) {
                           std::string name;
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
