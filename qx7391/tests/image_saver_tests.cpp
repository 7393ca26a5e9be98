// The savers of an upload, from image bytes set by hand as the panel would send them.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_image.h>

#include <string>
#include <vector>

#include "ccbe_area_builder.h"
#include "image_bytes.h"
#include "image_io_fixture.h"
#include "record_bytes.h"

namespace {

class ImageSavers : public ImageIoTest {
protected:
  void SetUp() override {
    ImageIoTest::SetUp();
    path_ = FreshDatabase("upload.mdb");
  }
  void SetBytes(uint8_t type, uint8_t bank, uint32_t address, const Record& bytes, size_t count = CBE_RECORD_SIZE) {
    for (size_t i = 0; i < count; ++i) image_->SetByte(type, bank, static_cast<uint16_t>(address + i), bytes[i]);
  }
  Value Cell(const std::string& column, const std::string& where) const {
    return QueryValue(path_, "SELECT [" + column + "] FROM [QX7391 Device Data] WHERE " + where);
  }
  std::string path_;
};

TEST_F(ImageSavers, DetectorFlagsBecomeItsColumns) {
  struct Case {
    uint8_t flags1, flags2;
    int64_t forward, verification, sensitivity, disabled, dayNight, tracking;
  };
  const Case cases[] = {
      {0x7C, 0x00, -1, -1, 3, 0, 0, 0},  // sensitivity bits 0x40 and 0x10 both
      {0x20, 0xC0, 0, 0, 0, 0, -1, -1},
      {0xE0, 0x20, 0, 0, 2, -1, 0, 0},
      {0x30, 0x00, 0, 0, 1, 0, 0, 0},
  };
  NewImage(7, KELVA_NODE_QX7391);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const uint32_t index = 99 + static_cast<uint32_t>(i);  // loop 2, devices 1 to 4
    image_->SetByte(3, 0, static_cast<uint16_t>(0xE5F0 + index), cases[i].flags1);
    image_->SetByte(3, 0, static_cast<uint16_t>(0xEEF0 + index), cases[i].flags2);
    const Record cbe = RecordOf((cases[i].flags1 & 0x04) ? "01 05" : "FC 05 F9");
    SetBytes(3, 0, 0x0E20 + 14 * index, cbe);
    // The same flags on a module never give it a sensitivity.
    image_->SetByte(3, 0, static_cast<uint16_t>(0xE9CE + index), cases[i].flags1);
    SetBytes(3, 0, 0x4444 + 14 * index, cbe);
  }
  ASSERT_EQ(image_->SaveDeviceInfoToMdb(DEVICE_DETECTOR, 2, path_.c_str()), XLDR_SUCCESS);
  ASSERT_EQ(image_->SaveDeviceInfoToMdb(DEVICE_MODULE, 2, path_.c_str()), XLDR_SUCCESS);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string where = "[Node ID] = 7 AND [Loop ID] = 2 AND [Type] = 1 AND [Device ID] = " + std::to_string(i + 1);
    EXPECT_EQ(Cell("Forward Activated", where), Value(c.forward)) << i;
    EXPECT_EQ(Cell("Verification or Silence", where), Value(c.verification)) << i;
    EXPECT_EQ(Cell("Sensitivity", where), Value(c.sensitivity)) << i;
    EXPECT_EQ(Cell("Disabled Device or Offhook", where), Value(c.disabled)) << i;
    EXPECT_EQ(Cell("Day/Night Setting or Walktest", where), Value(c.dayNight)) << i;
    EXPECT_EQ(Cell("Tracking", where), Value(c.tracking)) << i;
    EXPECT_EQ(Cell("CBE", where), Value(c.forward ? "(Z5 )" : "OR(Z5)")) << i;
  }
  EXPECT_EQ(RowCount(path_, "QX7391 Device Data", "[Type] = 2 AND [Sensitivity] <> 0"), 0);
  EXPECT_EQ(RowCount(path_, "QX7391 Device Data", "[NetworkID] = 0 AND [Node ID] = 7"), 8);
}

TEST_F(ImageSavers, BadCbeBinariesAreReportedAndSavedAsFarAsTheyDecode) {
  NewImage(7, KELVA_NODE_QX7391);
  image_->SetByte(3, 0, 0xE5F0, 0x24);  // L1D1 forward, its count unreadable
  SetBytes(3, 0, 0x0E20, RecordOf("F7 01"));
  image_->SetByte(3, 0, 0xE9CE + 1, 0x20);  // L1M2 reverse, stopping on a byte of no meaning
  SetBytes(3, 0, 0x4444 + 14, RecordOf("FC 01 F1"));
  image_->SetByte(3, 0, 0xE9CE + 2, 0x20);  // L1M3 reverse, empty
  SetBytes(3, 0, 0x4444 + 28, RecordOf("00"));
  image_->SetByte(3, 0, 0xE500 + 9, 0x20);  // zone 10 reverse, empty
  image_->SetByte(3, 0, 0xE500 + 10, 0x24);  // zone 11 forward, its count unreadable
  SetBytes(3, 0, 0x0100 + 14 * 10, RecordOf("FF"));

  EXPECT_EQ(image_->SaveDeviceInfoToMdb(DEVICE_DETECTOR, 1, path_.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->SaveDeviceInfoToMdb(DEVICE_MODULE, 1, path_.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->SaveZoneInfoToMdb(1, path_.c_str()), XLDR_FAILURE);
  EXPECT_EQ(lines_, (std::vector<std::string>{"Err: bad forward CBE for N7L1D1.", "Err: bad reverse CBE for N7L1M2.",
                                              "Err: bad reverse CBE for N7L1M3.", "Err: bad reverse CBE for N7Z10.",
                                              "Err: bad forward CBE for N7Z11."}));
  EXPECT_EQ(Column(path_, "SELECT [CBE] FROM [QX7391 Device Data] ORDER BY [Type], [Device ID]"),
            (std::vector<Value>{"()", "OR(Z1 ", "()", "()", "()"}));
}

TEST_F(ImageSavers, ZonesTakeTheirCcbeOnlyWhenReverse) {
  NewImage(3, KELVA_NODE_QX7391);
  // The area of one equation, OR(N1Z5), for zones 20 and 21 of node 3, and AND() for zone 22.
  CCBE_AREA_BUILDER builder;
  ASSERT_EQ(builder.Add(3, 20, "OR(N1Z5)"), 0);
  ASSERT_EQ(builder.Add(3, 21, "OR(N1Z5)"), 0);
  ASSERT_EQ(builder.Add(3, 22, "AND()"), 0);
  std::array<uint8_t, TestImage::kImageSize> bytes = image_->Bytes();
  builder.WriteInto(qx7391::ImageBytes(bytes));
  for (uint32_t a = 0x0100; a < 0xFE00; ++a) image_->SetByte(2, 1, static_cast<uint16_t>(a), bytes[a]);
  image_->SetByte(3, 0, 0xE500 + 19, 0x20);  // zone 20 reverse
  image_->SetByte(3, 0, 0xE500 + 20, 0x24);  // zone 21 forward
  image_->SetByte(3, 0, 0xE500 + 21, 0xA0);  // zone 22 reverse, disabled
  for (uint32_t zone : {20u, 22u}) SetBytes(3, 0, 0x0100 + 14 * (zone - 1), RecordOf("FC F9"));
  image_->SetByte(3, 0, 0xF700 + 19, 23);

  ASSERT_EQ(image_->SaveZoneInfoToMdb(1, path_.c_str()), XLDR_SUCCESS);
  EXPECT_EQ(Column(path_, "SELECT [CCBE] FROM [QX7391 Device Data] WHERE [Type] = 3 ORDER BY [Device ID]"),
            (std::vector<Value>{"OR(N1Z5)", "()", "AND()"}));
  EXPECT_EQ(Cell("Type ID", "[Device ID] = 20"), Value(23));
  EXPECT_EQ(Cell("Loop ID", "[Device ID] = 20"), Value(0));
  EXPECT_EQ(Cell("Disabled Device or Offhook", "[Device ID] = 22"), Value(-1));

  // A panel with a QB 5512 keeps its CCBE elsewhere: every zone saves "()".
  QX7391_SYSTEM_DATA qb5512;
  qb5512.qb5512Installed = 1;
  image_->StoreSystemInfoFromNode(&qb5512);
  ASSERT_EQ(image_->SaveZoneInfoToMdb(1, path_.c_str()), XLDR_SUCCESS);
  EXPECT_EQ(RowCount(path_, "QX7391 Device Data", "[CCBE] = '()'"), 3);
}

TEST_F(ImageSavers, SystemAnnunciatorsAndPointsComeFromThePanelRecordAndTheImage) {
  QX7391_SYSTEM_DATA panel;
  panel.node = 7;
  std::strcpy(panel.jobName, "UPLOADED");
  panel.annunciatorInstalled[2] = 1;
  panel.annunciatorInstalled[32] = 1;
  NewImage(7, KELVA_NODE_QZ1190, panel);
  image_->SetByte(3, 0, 0x7C31, 0x03);
  const std::string label = "EAST WING           ";
  for (size_t i = 0; i < label.size(); ++i) image_->SetByte(4, 0, static_cast<uint16_t>(0x6300 + 20 + i), uint8_t(label[i]));
  image_->SetByte(3, 1, 0x4000 + 64 + 4, 0x29);  // A2P5: present, red and yellow
  image_->SetByte(3, 1, 0x4800 + 64 + 4, 17);
  image_->SetByte(3, 1, 0x4000 + 64 + 5, 0x08);  // A2P6: not present

  ASSERT_EQ(image_->SaveSystemAndMiscInfoToMdb(path_.c_str()), XLDR_SUCCESS);
  ASSERT_EQ(image_->SaveAnnunciatorInfoToMdb(path_.c_str()), XLDR_SUCCESS);
  ASSERT_EQ(image_->SaveAnnunPointInfoToMdb(2, path_.c_str()), XLDR_SUCCESS);
  EXPECT_EQ(QueryValue(path_, "SELECT [Job Name] FROM [QX7391 System Data] WHERE [Node ID] = 7"), Value("UPLOADED"));
  EXPECT_EQ(QueryValue(path_, "SELECT [TimeSync] FROM [QX7391 System Data] WHERE [Node ID] = 7"), Value(-1));
  EXPECT_EQ(Column(path_, "SELECT [Label] FROM [QX7391 Annunciators] ORDER BY [Annunciator ID]"),
            (std::vector<Value>{"EAST WING", ""}));
  EXPECT_EQ(Column(path_, "SELECT [Point ID] || ' ' || [Type ID] || ' ' || [Red LED] || ' ' || [Yellow LED] "
                          "FROM [QX7391 Annunciator Points]"),
            (std::vector<Value>{"5 17 -1 -1"}));
}

TEST_F(ImageSavers, NothingPresentWritesNothingAndAFailedWriterFails) {
  NewImage(7, KELVA_NODE_QZ1190);
  const std::string missing = PathOf("missing.mdb");
  EXPECT_EQ(image_->SaveDeviceInfoToMdb(DEVICE_DETECTOR, 4, missing.c_str()), XLDR_SUCCESS);
  EXPECT_EQ(image_->SaveZoneInfoToMdb(0, missing.c_str()), XLDR_SUCCESS);
  EXPECT_EQ(image_->SaveAnnunPointInfoToMdb(32, missing.c_str()), XLDR_SUCCESS);
  EXPECT_FALSE(fs::exists(missing));

  image_->SetByte(3, 0, 0xE5F0, 0x24);
  EXPECT_EQ(image_->SaveDeviceInfoToMdb(DEVICE_DETECTOR, 1, missing.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->SaveSystemAndMiscInfoToMdb(missing.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->SaveDiagnosticInfoToMdb(missing.c_str()), XLDR_FAILURE);

  // A four-loop panel has no loop 5, and no annunciator 0 or 33 exists.
  lines_.clear();
  EXPECT_EQ(image_->SaveDeviceInfoToMdb(DEVICE_MODULE, 5, path_.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->SaveAnnunPointInfoToMdb(0, path_.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->SaveAnnunPointInfoToMdb(33, path_.c_str()), XLDR_FAILURE);
  EXPECT_EQ(lines_, (std::vector<std::string>{"Err: N7 has no loop 5 to save.", "Err: N7 has no annunciator 0 to save.",
                                              "Err: N7 has no annunciator 33 to save."}));
}

}  // namespace
