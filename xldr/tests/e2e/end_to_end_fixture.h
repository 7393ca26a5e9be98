#pragma once
// What the end-to-end transfers share: the real link on a pseudo-terminal to the panel
// simulator, both on one scaled clock, a fresh copy of the template per test, and the checks
// of what the panel and the database hold afterwards.
#include <gtest/gtest.h>

#include <prolarch/platform/scaled_clock.h>
#include <prolarch/qx7391/nonvol_range_mgr.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/xldr/resource_ids.h>
#include <prolarch/xldr/transfer_log.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "panelsim/simulator.h"
#include "panelsim/system_record.h"
#include "fixture_node.h"
#include "panel_memory_check.h"
#include "panel_node.h"
#include "pattern_image_database.h"
#include "transfer_session.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The protocol's waits (500 ms and 1100 ms between blocks, 20 s without an answer) pass
// this many times faster, on both ends of the line. The host's allowances do not: the link gives
// the port tens of milliseconds of real time to hand a byte over, which at this speed-up is
// most of a second of the line's, and a cycle must still end within the program's 5 s.
inline constexpr double kSpeedUp = 20;
// The line's time a whole transfer may take: over the worst of the faulty lines, an upload's
// blocks read twice, on a busy machine; at the speed-up, within the slow tests' time-out.
inline constexpr auto kTransferLimit = std::chrono::hours(4);

inline std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void SeedPanel(panelsim::PanelSimulator& panel) {
  const std::pair<uint8_t, uint8_t> spaces[] = {{2, 0}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
  for (const auto& [type, bank] : spaces) panel.writeMemory(type, bank, 0, SeedBytes(type, bank));
}

inline uint8_t PanelByte(const panelsim::MemoryImage& memory, uint8_t memoryType, uint8_t bank, uint16_t address) {
  uint8_t byte = 0;
  memory.read(memoryType, bank, address, std::span(&byte, 1));
  return byte;
}

// The image a download builds from the database at `path` for the ten-loop node `panel`
// describes; `systemResult` is what its system loader gives.
inline std::unique_ptr<NONVOL_IMAGE_QX7391> ImageFromDatabase(const QX7391_SYSTEM_DATA& panel, const std::string& path,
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

// The system record that the panel `record` describes reports.
inline QX7391_SYSTEM_DATA ReportedSystem(const panelsim::SystemRecord& record) {
  const panelsim::Bytes reply = panelsim::systemReplyMessage(record);
  QX7391_SYSTEM_DATA panel;
  EXPECT_TRUE(QX7391_SYSTEM_MESSAGE::Decode(reply.data() + 2, static_cast<uint32_t>(reply.size()), &panel));
  return panel;
}

// The last block a download of the pattern's image sends to the panel that `record` describes.
inline panelsim::BlockAddress LastPatternBlock(const panelsim::SystemRecord& record) {
  const QX7391_SYSTEM_DATA panel = ReportedSystem(record);
  auto image = std::make_unique<NONVOL_IMAGE_QX7391>();
  image->InitNonvolImage(kNode, KELVA_NODE_QX7391);
  image->StoreSystemInfoFromNode(&panel);
  PatternImageDatabase tables;
  tables.LoadSystemAndMiscInfo(*image, "");
  const NONVOL_BLOCK_DATA last = BlocksOf(image->GetNodeSystemInfo(), kTransferKindDownload).back();
  return {last.memoryType, last.bank, last.page, last.half};
}

class EndToEnd : public ::testing::Test {
protected:
  explicit EndToEnd(double speedUp = kSpeedUp) : speedUp_(speedUp), clock_(speedUp) {}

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
    StartPanel(config);
  }

  // Starts the panel `config` describes, on the tests' time scale, its memory seeded.
  void StartPanel(panelsim::Config config) {
    config.timing.timeScale = 1.0 / speedUp_;
    // Frames take their time on the line both ways: the link tells an answer from a late one
    // by when it began.
    config.timing.wireTime = true;
    // Master frames here all end by their length; the gap only cuts a frame the pseudo-
    // terminal happens to deliver in two reads, which must not happen on a busy machine.
    config.timing.idleGapMs = static_cast<uint32_t>(15 * speedUp_);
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
    const bool ended = session.RunToEnd(kTransferLimit);
    // A transfer that did not end shows where it stood: its log, and the line's last frames.
    if (!ended) {
      for (const std::string& line : session.lines) std::cerr << line << '\n';
      const std::vector<panelsim::LogEntry> frames = panel_->log();
      for (size_t i = frames.size() > 40 ? frames.size() - 40 : 0; i < frames.size(); ++i) {
        std::cerr << panelsim::formatLogEntry(frames[i]) << '\n';
      }
    }
    ASSERT_TRUE(ended);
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

  // Puts into the panel's memory every block a download of `image` writes, as if it had.
  void HoldInThePanel(const NONVOL_IMAGE_QX7391& image) {
    for (NONVOL_BLOCK_DATA block : BlocksOf(image.GetNodeSystemInfo(), kTransferKindDownload)) {
      image.GetNonVolBlockFromBuffer(&block);
      const panelsim::BlockAddress address{block.memoryType, block.bank, block.page, block.half};
      ASSERT_TRUE(panel_->writeMemory(block.memoryType, block.bank, address.panelAddress(),
                                      std::span(block.data, NONVOL_BLOCK_DATA::kDataSize)));
    }
  }

  // After an upload: the image holds what the panel holds in every block the upload visits.
  void ExpectImageHoldsThePanelsMemory(const NONVOL_IMAGE_QX7391& image) {
    ASSERT_GT(BlocksOf(image.GetPanelSystemInfo(), kTransferKindUpload).size(), 500u);
    EXPECT_EQ(UploadDifference(panel_->memory(), image), "");
  }

  // How many memory blocks the panel sent, and of how many blocks.
  std::pair<size_t, size_t> BlockAnswers() const {
    constexpr uint8_t kMemoryBlockReply = 0x34;
    std::set<std::vector<uint8_t>> blocks;
    size_t answers = 0;
    for (const panelsim::LogEntry& entry : panel_->log()) {
      if (entry.kind != panelsim::LogKind::Sent || entry.bytes.size() < 6 || entry.bytes[1] != kMemoryBlockReply) continue;
      ++answers;
      blocks.insert(std::vector<uint8_t>(entry.bytes.begin() + 2, entry.bytes.begin() + 6));
    }
    return {answers, blocks.size()};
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

  const double speedUp_;
  ScaledClock clock_;
  fs::path folder_;
  std::string databasePath_;
  std::unique_ptr<panelsim::PanelSimulator> panel_;
  LedgerioTransferDatabase database_;
  PatternImageDatabase tables_;
};
