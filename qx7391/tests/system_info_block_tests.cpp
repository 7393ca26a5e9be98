// The system-information block: the record merged for the download, a database made for
// the other panel kind, the battery byte and the block's bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <prolarch/qx7391/nonvol_range_mgr.h>

#include "nonvol_range_tables.h"
#include "nonvol_test_image.h"

namespace {

class SystemInfoBlock : public ::testing::Test {
protected:
  void SetUp() override {
    image_->InitNonvolImage(21, KELVA_NODE_QX7391);
    database().deviceBlink = 1;  // so that the inverted blink bit stays clear
  }
  QX7391_SYSTEM_DATA& database() { return image_->DatabaseRecord(); }
  void StorePanel() { image_->StoreSystemInfoFromNode(&panel_); }
  uint8_t Byte(uint8_t type, uint8_t bank, uint16_t address) const { return image_->Byte(type, bank, address); }

  std::unique_ptr<TestImage> image_ = std::make_unique<TestImage>();
  QX7391_SYSTEM_DATA panel_;
};

TEST_F(SystemInfoBlock, BatteryValueFromStandbyHoursAndCapacity) {
  struct Case {
    uint8_t standby, capacity, expected;
  };
  const Case cases[] = {
      {1, 64, 64}, {3, 32, 12}, {0, 32, 192}, {2, 32, 16}, {0, 9, 54}, {2, 9, 4}, {1, 0, 0},
      {4, 32, 0},    // a code without hours stores 0
      {255, 32, 0},
      {0, 255, 255},  // 1530 does not fit a byte: the most it can say, not 1530 mod 256
      {1, 200, 200},
  };
  for (const Case& c : cases) {
    database().batteryStandby = c.standby;
    database().batteryCapacity = c.capacity;
    image_->BuildSystemInfoToNode();
    EXPECT_EQ(Byte(3, 0, 0x7C06), c.expected) << "standby " << int(c.standby) << " capacity " << int(c.capacity);
    EXPECT_EQ(Byte(3, 0, 0x7D0E), c.capacity);
    EXPECT_EQ(Byte(3, 0, 0x7D0F), c.standby);
  }
}

TEST_F(SystemInfoBlock, DatabaseRecordTakesThePanelsLoopsAndBoards) {
  database().loopStyle[1] = 4;  // both have it: the database's settings stay
  database().detectorMode[1] = 0;
  database().moduleMode[1] = 1;
  database().loopStyle[2] = 6;  // the panel lacks it: cleared
  database().detectorMode[2] = 1;
  database().loopStyle[10] = 4;  // likewise
  panel_.loopStyle[1] = 6;
  panel_.detectorMode[1] = 1;
  panel_.loopStyle[5] = 6;  // the database lacks it: added with the panel's modes
  panel_.detectorMode[5] = 255;
  panel_.moduleMode[5] = 1;
  panel_.txbSupportsDualPort = 1;
  panel_.qb5512Installed = 1;
  panel_.jciQbNetInstalled = 1;
  panel_.improvedDiagnosticsPresent = 1;
  panel_.zoneBoundary = 99;  // not the panel's to say
  database().zoneBoundary = 120;
  std::strcpy(database().jobName, "EAST TOWER");
  StorePanel();

  ASSERT_EQ(image_->BuildSystemInfoToNode(), XLDR_SUCCESS);
  const QX7391_SYSTEM_DATA& node = image_->GetNodeSystemInfo();
  EXPECT_EQ(node.loopStyle[1], 4);
  EXPECT_EQ(node.detectorMode[1], 0);
  EXPECT_EQ(node.moduleMode[1], 1);
  EXPECT_EQ(node.loopStyle[2], 0);
  EXPECT_EQ(node.loopStyle[10], 0);
  EXPECT_EQ(node.loopStyle[5], 6);
  EXPECT_EQ(node.detectorMode[5], 255);
  EXPECT_EQ(node.moduleMode[5], 1);
  for (int loop : {3, 4, 6, 7, 8, 9}) EXPECT_EQ(node.loopStyle[loop], 0) << loop;
  EXPECT_EQ(node.txbSupportsDualPort, 1);
  EXPECT_EQ(node.qb5512Installed, 1);
  EXPECT_EQ(node.jciQbNetInstalled, 1);
  EXPECT_EQ(node.improvedDiagnosticsPresent, 1);
  EXPECT_EQ(node.zoneBoundary, 120);
  EXPECT_STREQ(node.jobName, "EAST TOWER                              ");

  EXPECT_EQ(Byte(3, 0, 0x7B00), 0x11);  // loops 1 and 5
  EXPECT_EQ(Byte(3, 0, 0x7B02), 0x10);  // loop 5 is Style 6
  EXPECT_EQ(Byte(3, 0, 0x7D17), 0x12);  // detector mode: loop 5, and loop 2's as the database keeps it
  EXPECT_EQ(Byte(3, 0, 0x7D19), 0x11);  // module mode: loops 1 and 5
  EXPECT_EQ(std::memcmp(&image_->Bytes()[0x10000 + 0x7C07], node.jobName, 40), 0);
}

// The blocks a download walks for the node record, in order.
std::vector<std::array<uint8_t, 4>> DownloadWalk(const QX7391_SYSTEM_DATA& node) {
  NONVOL_RANGE_MGR_QX7391 ranges;
  std::vector<std::array<uint8_t, 4>> blocks;
  if (ranges.InitRangePtrs(node, 4, 0) != XLDR_RANGE_NEW_RANGE) return blocks;
  do {
    std::array<uint8_t, 4> block{};
    ranges.GetCurrentNonvolBlockPtrs(0, block[0], block[1], block[2], block[3]);
    blocks.push_back(block);
  } while (ranges.AdvanceRangePtrs(0) != XLDR_RANGE_PAST_END);
  return blocks;
}

TEST_F(SystemInfoBlock, ADatabaseOfTheOtherPanelKindIsSentInThePanelsOwnLayout) {
  for (const bool tenLoopPanel : {true, false}) {
    SCOPED_TRACE(tenLoopPanel ? "ten-loop panel" : "four-loop panel");
    const uint8_t panelKind = tenLoopPanel ? 1 : 0;
    // The same node made for the panel's kind, then for the other one: only the warning
    // differs, never the record the ranges follow nor a byte of the image.
    std::unique_ptr<TestImage> sameKind;
    for (const bool otherKind : {false, true}) {
      image_ = std::make_unique<TestImage>();
      image_->InitNonvolImage(21, tenLoopPanel ? KELVA_NODE_QX7391 : KELVA_NODE_QZ1190);
      panel_.qx7391Database = panelKind;
      database().qx7391Database = otherKind ? 1 - panelKind : panelKind;
      database().deviceBlink = 1;
      for (int loop = 1; loop <= 10; ++loop) {
        panel_.loopStyle[loop] = 4;  // a four-loop panel's record claiming more changes nothing
        database().loopStyle[loop] = 6;
        database().detectorMode[loop] = 1;
      }
      StorePanel();
      EXPECT_EQ(image_->BuildSystemInfoToNode(), otherKind ? XLDR_PANEL_KIND_DIFFERS : XLDR_SUCCESS);
      const QX7391_SYSTEM_DATA& node = image_->GetNodeSystemInfo();
      EXPECT_EQ(node.qx7391Database, panelKind);
      for (int loop = 1; loop <= 10; ++loop) EXPECT_EQ(node.loopStyle[loop], loop <= 4 || tenLoopPanel ? 6 : 0);
      if (!otherKind) {
        sameKind = std::move(image_);
        continue;
      }
      EXPECT_EQ(DownloadWalk(node), DownloadWalk(sameKind->GetNodeSystemInfo()));
      NONVOL_RANGE_MGR_QX7391 ranges;
      ranges.InitRangePtrs(node, 4, 0);
      EXPECT_EQ(ranges.GetNumRangesInTable(),
                tenLoopPanel ? qx7391::kTenLoopRanges.size() : qx7391::kFourLoopRanges.size());
      EXPECT_TRUE(image_->Bytes() == sameKind->Bytes());
    }
    // The layout bits and kind markers are the panel's.
    EXPECT_EQ(Byte(3, 0, 0x7B00), tenLoopPanel ? 0xFF : 0x0F);
    EXPECT_EQ(Byte(3, 0, 0x7B01), tenLoopPanel ? 0x07 : 0x0C);
    EXPECT_EQ(Byte(3, 0, 0x7B18), 0x55);
    EXPECT_EQ(Byte(3, 0, 0xFFAC), tenLoopPanel ? 0xAB : 0x00);
    EXPECT_EQ(Byte(3, 1, 0xE400), tenLoopPanel ? 0x5B : 0x00);
    EXPECT_EQ(Byte(3, 1, 0xE401), tenLoopPanel ? 0x5D : 0x00);
    EXPECT_EQ(Byte(3, 0, 0xFB08), tenLoopPanel ? 0x00 : 0xAB);
  }
}

// One option flag: the byte and bit it sets, and whether the panel's record gives it.
struct FlagBit {
  uint8_t QX7391_SYSTEM_DATA::*field;
  uint16_t address;
  uint8_t bit;
  bool fromPanel;
};

TEST_F(SystemInfoBlock, EveryOptionFlagSetsItsOwnBit) {
  using S = QX7391_SYSTEM_DATA;
  const FlagBit flags[] = {
      {&S::terminalSupervision, 0x7D00, 0x01, false},   {&S::printerSupervision, 0x7D00, 0x02, false},
      {&S::statusLineEnabled, 0x7D00, 0x04, false},     {&S::keyLock, 0x7D00, 0x08, false},
      {&S::localPanelPrinter, 0x7D00, 0x10, false},     {&S::printControlPoint, 0x7D00, 0x20, false},
      {&S::nonaNoaReporting, 0x7D00, 0x40, false},      {&S::z8Devices, 0x7D00, 0x80, false},
      {&S::nfpa72A, 0x7D01, 0x01, false},               {&S::nfpa72B, 0x7D01, 0x02, false},
      {&S::nfpa72C, 0x7D01, 0x04, false},               {&S::nfpa72D, 0x7D01, 0x08, false},
      {&S::nfpa71, 0x7D01, 0x10, false},                {&S::nfpaRcv, 0x7D01, 0x20, false},
      {&S::eventReminder, 0x7D01, 0x40, false},         {&S::txbChALowHigh, 0x7D03, 0x02, false},
      {&S::txbChBLowHigh, 0x7D03, 0x04, false},         {&S::dualPort, 0x7D03, 0x08, false},
      {&S::txbSupportsDualPort, 0x7D03, 0x10, true},    {&S::qb5512Installed, 0x7D03, 0x20, true},
      {&S::jciQbNetInstalled, 0x7D03, 0x40, true},      {&S::printerErrorContinue, 0x7D10, 0x01, false},
      {&S::biDirectionCopyEnabled, 0x7D10, 0x02, false}, {&S::securityModuleReporting, 0x7D10, 0x04, false},
      {&S::driftCompensation, 0x7D10, 0x08, false},     {&S::pager, 0x7D10, 0x10, false},
      {&S::modem, 0x7D10, 0x20, false},                 {&S::rmxEnabled, 0x7D10, 0x40, false},
      {&S::rapidPollingEnabled, 0x7D10, 0x80, false},   {&S::screenSaverEnabled, 0x7D13, 0x01, false},
      {&S::multiLineCrtEnabled, 0x7D13, 0x02, false},   {&S::printerTroubleInhibit, 0x7D13, 0x04, false},
      {&S::redirectReportsToCrt, 0x7D13, 0x08, false},  {&S::preAlarm, 0x7D14, 0x01, false},
      {&S::anxSupervisory, 0x7D14, 0x02, false},        {&S::daylightSaving, 0x7D14, 0x04, false},
      {&S::asrLockout, 0x7D14, 0x08, false},            {&S::asrLanFail, 0x7D14, 0x10, false},
      {&S::internationalAlarm, 0x7D1B, 0x01, false},    {&S::signalSilenceInhibitMode, 0x7D1C, 0x01, false},
      {&S::improvedDiagnosticsPresent, 0x7D29, 0xDD, true},
  };
  for (const FlagBit& flag : flags) {
    image_->InitNonvolImage(21, KELVA_NODE_QX7391);
    QX7391_SYSTEM_DATA& source = flag.fromPanel ? panel_ : database();
    for (uint8_t value : {0, 1}) {
      source.*flag.field = value;
      StorePanel();
      image_->BuildSystemInfoToNode();
      EXPECT_EQ(Byte(3, 0, flag.address), value == 1 ? flag.bit : 0) << std::hex << flag.address << " " << int(flag.bit);
    }
    source.*flag.field = 0;
  }
  database().deviceBlink = 0;
  image_->BuildSystemInfoToNode();
  EXPECT_EQ(Byte(3, 0, 0x7D01), 0x80);
}

TEST_F(SystemInfoBlock, SettingsNumbersAndPresenceBits) {
  QX7391_SYSTEM_DATA& db = database();
  const uint8_t head[] = {2, 30, 11, 12, 13};
  db.pwrxInstalled = head[0];
  db.alarmVerificationTime = head[1];
  db.libDet = head[2];
  db.libMon = head[3];
  db.libCtrl = head[4];
  db.driftDilution = 5;
  db.preSignalDelay = 6;
  db.silenceInhibitTime = 7;
  db.cutOutTime = 8;
  db.zoneBoundary = 9;
  db.softwareControl = 0x3C;
  const uint8_t identifier[] = {0x78, 0x56, 0x34, 0x12};
  std::memcpy(db.databaseIdentifier, identifier, 4);
  db.batteryType = 2;
  db.highDetectorZone = 200;
  db.lowDetectorZone = 100;
  db.dialcomAddress = 31;
  db.detectorVerificationCount = 4;
  db.internationalAlarm = 2;  // only 1 counts
  for (int annunciator : {1, 8, 9, 32}) db.annunciatorInstalled[annunciator] = 1;
  for (int loop : {1, 8, 9, 10}) {
    db.loopStyle[loop] = loop == 9 ? 6 : 4;
    db.detectorMode[loop] = loop >= 9 ? 1 : 0;
    db.moduleMode[loop] = loop == 8 || loop == 10 ? 1 : 0;
    panel_.loopStyle[loop] = 4;
  }
  StorePanel();
  image_->BuildSystemInfoToNode();

  EXPECT_EQ(Byte(3, 0, 0x7B00), 0x81);
  EXPECT_EQ(Byte(3, 0, 0x7B01), 0x07);  // loops 9 and 10, and bit 2 always
  EXPECT_EQ(Byte(3, 0, 0x7B02), 0x00);
  EXPECT_EQ(Byte(3, 0, 0x7B03), 0x01);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Byte(3, 0, static_cast<uint16_t>(0x7B04 + i)), head[i]);
  const uint8_t timers[] = {5, 6, 7, 8, 9, 0x55};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Byte(3, 0, static_cast<uint16_t>(0x7B13 + i)), timers[i]);
  EXPECT_EQ(Byte(3, 0, 0x7D02), 0x3C);
  EXPECT_EQ(Byte(3, 0, 0x7D04), 21);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Byte(3, 0, static_cast<uint16_t>(0x7D05 + i)), identifier[i]);
  const uint8_t annunciators[] = {0x81, 0x01, 0x00, 0x80};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Byte(3, 0, static_cast<uint16_t>(0x7D09 + i)), annunciators[i]);
  EXPECT_EQ(Byte(3, 0, 0x7D0D), 2);
  EXPECT_EQ(Byte(3, 0, 0x7D11), 200);
  EXPECT_EQ(Byte(3, 0, 0x7D12), 100);
  EXPECT_EQ(Byte(3, 0, 0x7D15), 31);
  EXPECT_EQ(Byte(3, 0, 0x7D16), 4);
  EXPECT_EQ(Byte(3, 0, 0x7D17), 0x00);
  EXPECT_EQ(Byte(3, 0, 0x7D18), 0x03);
  EXPECT_EQ(Byte(3, 0, 0x7D19), 0x80);
  EXPECT_EQ(Byte(3, 0, 0x7D1A), 0x02);
  EXPECT_EQ(Byte(3, 0, 0x7D1B), 0);
  EXPECT_EQ(Byte(3, 0, 0x7D29), 0);
  EXPECT_EQ(Byte(3, 0, 0x7D2B), 0);  // past the block
  const uint8_t cpuPatterns[] = {0xAA, 0xCC, 0xDD};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Byte(3, 0, static_cast<uint16_t>(0xE4F0 + i)), cpuPatterns[i]);
  EXPECT_EQ(Byte(2, 1, 0x0100), 0x55);
  EXPECT_EQ(Byte(2, 1, 0x0101), 0xAA);
  EXPECT_EQ(Byte(2, 1, 0x0108), 60);
  EXPECT_EQ(Byte(2, 1, 0x3D00), 0xB1);
  EXPECT_EQ(Byte(2, 1, 0x7C00), 0x5B);
}

}  // namespace
