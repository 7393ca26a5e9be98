// The memory image: where blocks land, what an empty image holds, the download markers, the
// CCBE checksum check, and who owns what.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_image.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "nonvol_layout.h"
#include "nonvol_test_image.h"

namespace {

NONVOL_BLOCK_DATA Block(uint8_t type, uint8_t bank, uint8_t page, uint8_t half, uint8_t fill) {
  NONVOL_BLOCK_DATA block;
  block.memoryType = type;
  block.bank = bank;
  block.page = page;
  block.half = half;
  for (uint32_t i = 0; i < NONVOL_BLOCK_DATA::kDataSize; ++i) block.data[i] = static_cast<uint8_t>(fill + i);
  return block;
}

struct BlockPlace {
  uint8_t type, bank, page, half;
  uint32_t offset;
};

TEST(NonvolImage, BlocksLandInTheirSpaceAtPageAndHalf) {
  const BlockPlace places[] = {
      {3, 1, 0x12, 1, 0x21280}, {2, 1, 0x7D, 0, 0x07D00}, {2, 0, 0x7D, 0, 0x07D00},  // type 2 ignores the bank
      {2, 9, 0xFF, 1, 0x0FF80}, {3, 0, 0x00, 0, 0x10000}, {3, 7, 0xFF, 1, 0x2FF80},
      {4, 0, 0x01, 1, 0x30180}, {4, 2, 0xFF, 1, 0x4FF80}, {4, 1, 0x80, 2, 0x48000},  // a half other than 1 is the lower
  };
  for (const BlockPlace& place : places) {
    auto image = std::make_unique<TestImage>();
    NONVOL_BLOCK_DATA in = Block(place.type, place.bank, place.page, place.half, 0x11);
    ASSERT_EQ(image->InsertNonVolBlockIntoBuffer(&in), XLDR_SUCCESS);
    const auto& bytes = image->Bytes();
    EXPECT_EQ(std::memcmp(bytes.data() + place.offset, in.data, sizeof in.data), 0) << std::hex << place.offset;
    if (place.offset > 0) {
      EXPECT_EQ(bytes[place.offset - 1], 0);
    }
    if (place.offset + 128 < bytes.size()) {
      EXPECT_EQ(bytes[place.offset + 128], 0);
    }

    NONVOL_BLOCK_DATA out = Block(place.type, place.bank, place.page, place.half, 0);
    std::memset(out.data, 0, sizeof out.data);
    ASSERT_EQ(image->GetNonVolBlockFromBuffer(&out), XLDR_SUCCESS);
    EXPECT_EQ(std::memcmp(out.data, in.data, sizeof in.data), 0);
  }
}

TEST(NonvolImage, BlockOfAMemoryTypeWithoutSpaceIsRefusedUntouched) {
  auto image = std::make_unique<TestImage>();
  image->InitNonvolImage(7, KELVA_NODE_QX7391);
  auto before = std::make_unique<TestImage>(*image);
  for (uint8_t type : {0, 1, 5, 0x80, 0xFF}) {
    NONVOL_BLOCK_DATA in = Block(type, 0, 0xFF, 1, 0x22);
    EXPECT_EQ(image->InsertNonVolBlockIntoBuffer(&in), XLDR_FAILURE) << int(type);
    NONVOL_BLOCK_DATA out = Block(type, 0, 0xFF, 1, 0x33);
    EXPECT_EQ(image->GetNonVolBlockFromBuffer(&out), XLDR_FAILURE) << int(type);
    EXPECT_EQ(out.data[0], 0x33);
  }
  EXPECT_EQ(image->InsertNonVolBlockIntoBuffer(nullptr), XLDR_FAILURE);
  EXPECT_EQ(image->GetNonVolBlockFromBuffer(nullptr), XLDR_FAILURE);
  EXPECT_TRUE(image->Bytes() == before->Bytes());
}

// Every byte of a table holds `value`, and the byte after it does not.
void ExpectTableFilled(const TestImage& image, const qx7391::ImageTable& table, uint8_t value) {
  for (uint32_t address = table.address; address <= table.Last(); ++address) {
    ASSERT_EQ(image.Byte(table.memoryType, table.bank, static_cast<uint16_t>(address)), value) << std::hex << address;
  }
  EXPECT_EQ(image.Byte(table.memoryType, table.bank, static_cast<uint16_t>(table.Last() + 1)), 0);
}

TEST(NonvolImage, InitBlanksTextsAndEmptiesEveryCbeOfItsLayout) {
  for (KELVA_NODE type : {KELVA_NODE_QX7391, KELVA_NODE_QZ1190, static_cast<KELVA_NODE>(9)}) {
    auto image = std::make_unique<TestImage>();
    image->SetByte(4, 1, 0x1234, 0x77);  // left from an earlier transfer
    QX7391_SYSTEM_DATA panel;
    panel.networkId = 3;
    panel.node = 12;
    image->StoreSystemInfoFromNode(&panel);
    image->InitNonvolImage(12, type);

    EXPECT_EQ(image->GetNodeNumber(), 12);
    EXPECT_EQ(image->GetNodeType(), type);
    EXPECT_EQ(image->GetPanelSystemInfo().networkId, 0);
    EXPECT_EQ(image->GetPanelSystemInfo().node, 0);
    EXPECT_EQ(image->Byte(4, 1, 0x1234), 0);
    const qx7391::NonvolLayout& layout = type == KELVA_NODE_QX7391 ? qx7391::kTenLoopLayout : qx7391::kFourLoopLayout;
    for (const qx7391::ImageTable* labels :
         {&layout.zoneLabels, &layout.detectorLabels, &layout.moduleLabels, &layout.annunciatorLabels}) {
      ExpectTableFilled(*image, *labels, ' ');
    }
    for (uint16_t address = 0x7C07; address < 0x7C07 + 40; ++address) EXPECT_EQ(image->Byte(3, 0, address), ' ');
    EXPECT_EQ(image->Byte(3, 0, 0x7C06), 0);
    EXPECT_EQ(image->Byte(3, 0, 0x7C07 + 40), 0);
    for (const qx7391::ImageTable* cbe : {&layout.zoneCbe, &layout.detectorCbe, &layout.moduleCbe}) {
      for (uint32_t entry = 0; entry < cbe->entries; ++entry) {
        const auto at = static_cast<uint16_t>(cbe->Offset(entry));
        ASSERT_EQ(image->Byte(3, 0, at), 0x00);
        for (uint16_t i = 1; i < 14; ++i) ASSERT_EQ(image->Byte(3, 0, static_cast<uint16_t>(at + i)), 0xF9);
      }
    }
  }
}

TEST(NonvolImage, DownloadMarkersAndTheirCompletion) {
  auto image = std::make_unique<TestImage>();
  image->InitNonvolImage(1, KELVA_NODE_QX7391);
  image->InsertIncompleteDnloadFlagBytesIntoImage();
  EXPECT_EQ(image->Byte(2, 1, 0x010C), 0xEE);
  EXPECT_EQ(image->Byte(3, 0, 0x7B1D), 0xEE);
  EXPECT_EQ(image->Byte(2, 1, 0x0180), 0xFE);
  EXPECT_EQ(image->Byte(3, 0, 0x7B80), 0xFE);
  EXPECT_EQ(image->VerifyIncompleteDnloadFlagBytes(), 0);  // the panel has not answered

  image->SetByte(3, 0, 0x7B1D, 0xEF);
  EXPECT_EQ(image->VerifyIncompleteDnloadFlagBytes(), 0);  // one of the two is not enough
  image->SetByte(3, 0, 0x7B80, 0xEF);
  EXPECT_EQ(image->VerifyIncompleteDnloadFlagBytes(), 1);
}

TEST(NonvolImage, CcbeChecksumIsCheckedOnlyWhereThePanelKeepsTheArea) {
  struct Case {
    uint8_t improvedDiagnostics, qb5512;
    bool sumMatches;
    int32_t expected;
  };
  const Case cases[] = {{0, 0, false, 1}, {1, 1, false, 1}, {1, 0, true, 1}, {1, 0, false, 0}};
  for (const Case& c : cases) {
    auto image = std::make_unique<TestImage>();
    image->InitNonvolImage(1, KELVA_NODE_QX7391);
    QX7391_SYSTEM_DATA panel;
    panel.improvedDiagnosticsPresent = c.improvedDiagnostics;
    panel.qb5512Installed = c.qb5512;
    image->StoreSystemInfoFromNode(&panel);
    // 0x8100 bytes from 0x7D00: the first, one in the middle and the last count.
    image->SetByte(2, 1, 0x7D00, 0x80);
    image->SetByte(2, 1, 0xA000, 0x90);
    image->SetByte(2, 1, 0xFDFF, 0x01);
    image->SetByte(2, 1, 0xFE00, 0x55);  // past the area: not counted
    image->SetByte(2, 1, 0x0109, c.sumMatches ? 0x11 : 0x12);
    EXPECT_EQ(image->VerifyCcbeChecksum(), c.expected);
  }
}

TEST(NonvolImage, PanelRecordIsKeptWithoutTrailingWhiteSpace) {
  auto image = std::make_unique<NONVOL_IMAGE_QX7391>();
  QX7391_SYSTEM_DATA panel;
  panel.node = 17;
  panel.improvedDiagnosticsPresent = 1;
  std::strcpy(panel.jobName, "NORTH WING \t  ");
  image->StoreSystemInfoFromNode(&panel);
  image->StoreSystemInfoFromNode(nullptr);
  EXPECT_STREQ(image->GetPanelSystemInfo().jobName, "NORTH WING");
  EXPECT_EQ(image->GetPanelSystemInfo().node, 17);
  EXPECT_EQ(image->GetPanelSystemInfo().improvedDiagnosticsPresent, 1);
}

TEST(NonvolImage, DeletedThroughItsBaseAndOwnsItsCcbeBuilder) {
  static_assert(std::has_virtual_destructor_v<NONVOL_IMAGE_BASE>);
  // The sanitizers see a mismatched or missing delete, a leak, or a builder freed twice.
  std::unique_ptr<NONVOL_IMAGE_BASE> base = std::make_unique<TestImage>();
  auto& image = static_cast<TestImage&>(*base);
  image.Builder() = std::make_unique<CCBE_AREA_BUILDER>();
  image.Builder()->entryCount = 3;

  auto copy = std::make_unique<TestImage>(image);
  ASSERT_NE(copy->Builder(), nullptr);
  EXPECT_NE(copy->Builder().get(), image.Builder().get());
  copy->Builder()->entryCount = 9;
  EXPECT_EQ(image.Builder()->entryCount, 3);

  auto assigned = std::make_unique<TestImage>();
  *assigned = *copy;
  EXPECT_EQ(assigned->Builder()->entryCount, 9);
  *assigned = TestImage();
  EXPECT_EQ(assigned->Builder(), nullptr);

  image.InitNonvolImage(2, KELVA_NODE_QX7391);  // a fresh image has no half-built area
  EXPECT_EQ(image.Builder(), nullptr);
  base.reset();
}

}  // namespace
