// The loaders of a download, checked byte by byte at the places the panel reads.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_image.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "image_io_fixture.h"
#include "record_bytes.h"

namespace {

// The panel's own record as its system reply gives it for the fixture's nodes.
QX7391_SYSTEM_DATA PanelOf(const NodeFixture& fixture) {
  QX7391_SYSTEM_DATA panel = fixture.system;
  panel.networkId = 0;
  return panel;
}

class ImageLoaders : public ImageIoTest {
protected:
  // Every loader in the order of a download, each expected to succeed.
  void LoadAll(TestImage& image, const std::string& path) {
    ASSERT_EQ(image.LoadSystemAndMiscInfoIntoBuffer(path.c_str()), XLDR_SUCCESS);
    for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      for (unsigned char loop = 1; loop <= 10; ++loop) {
        ASSERT_EQ(image.LoadDeviceInfoIntoBuffer(kind, loop, path.c_str()), XLDR_SUCCESS) << int(loop);
      }
    }
    ASSERT_EQ(image.LoadZoneInfoIntoBuffer(1, path.c_str()), XLDR_SUCCESS);
    ASSERT_EQ(image.LoadZoneInfoIntoBuffer(0, path.c_str()), XLDR_SUCCESS);
    ASSERT_EQ(image.LoadAnnunciatorInfoIntoBuffer(path.c_str()), XLDR_SUCCESS);
    for (unsigned char annunciator = 1; annunciator <= 32; ++annunciator) {
      ASSERT_EQ(image.LoadAnnunPointInfoIntoBuffer(annunciator, path.c_str()), XLDR_SUCCESS);
    }
  }

  std::vector<uint8_t> Bytes(uint8_t type, uint8_t bank, uint32_t address, uint32_t count) const {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i) bytes.push_back(image_->Byte(type, bank, static_cast<uint16_t>(address + i)));
    return bytes;
  }
  std::string Text(uint8_t type, uint8_t bank, uint32_t address, uint32_t count) const {
    std::vector<uint8_t> bytes = Bytes(type, bank, address, count);
    return std::string(bytes.begin(), bytes.end());
  }
  // Exactly the bytes written.
  static std::vector<uint8_t> Hex(const std::string& hex) {
    std::istringstream in(hex);
    std::vector<uint8_t> bytes;
    for (unsigned value = 0; in >> std::hex >> value;) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
  }
  // The map word of a point, high byte first, in the layout whose base is given.
  template <typename Record>
  static std::vector<uint8_t> MapWord(const Record& r, uint16_t base) {
    const uint16_t word = r.annunciatorPanelMap == 0
                              ? 0
                              : static_cast<uint16_t>(base + (r.annunciatorPanelMap - 1) * 64 + r.annunciatorPointMap - 1);
    return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
  }
  // The first byte of a fixture point's CBE: its count of four bytes (a zone and a device),
  // 0 for "()", or the OR group of a reverse one.
  static uint8_t CbeHead(const QX7391_DEVICE_DATA& d) {
    if (d.forwardActivated == 0) return 0xFC;
    return std::string(d.cbe) == "()" ? 0 : 4;
  }
};

TEST_F(ImageLoaders, TenLoopNodeLandsAtItsLayoutsAddresses) {
  const std::string path = FixtureDatabase("node.mdb");
  NodeFixture fixture = TenLoopNode();
  CustomiseFixture(fixture);
  NewImage(3, KELVA_NODE_QX7391, PanelOf(fixture));
  LoadAll(*image_, path);

  // Detector L2D5 (index 103): forward, sensitivity 2, tracking, (Z1 ).
  const QX7391_DEVICE_DATA& d = fixture.Device(2, DEVICE_DETECTOR, 5);
  EXPECT_EQ(image_->Byte(3, 0, 0xE5F0 + 103), 0x64);
  EXPECT_EQ(image_->Byte(3, 0, 0xEEF0 + 103), 0x80);
  EXPECT_EQ(Bytes(3, 0, 0x0E20 + 14 * 103, 14), Hex("01 01 00 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(image_->Byte(3, 0, 0xF7F0 + 103), d.typeId);
  EXPECT_EQ(image_->Byte(4, 0, 0x6F00 + 103), 1);
  EXPECT_EQ(Text(4, 0, 0x1500 + 20 * 103, 20), "ROOM 2-5 SMOKE      ");
  EXPECT_EQ(Bytes(3, 1, 0x35E0 + 2 * 103, 2), MapWord(d, 0x2000));

  // The last module of loop 10 (index 989): its flags, its 20-character label, CBE and map.
  const QX7391_DEVICE_DATA& m = fixture.Device(10, DEVICE_MODULE, 99);
  uint8_t flags1 = 0x20 | (m.forwardActivated ? 0x04 : 0) | (m.verificationOrSilence ? 0x08 : 0) |
                   (m.disabled ? 0x80 : 0);
  uint8_t flags2 = (m.dayNightOrWalktest ? 0x40 : 0) | (m.tracking ? 0x80 : 0) | (m.disabled ? 0x20 : 0);
  EXPECT_EQ(image_->Byte(3, 0, 0xE9CE + 989), flags1);
  EXPECT_EQ(image_->Byte(3, 0, 0xF2CE + 989), flags2);
  EXPECT_EQ(image_->Byte(3, 0, 0xFBCE + 989), m.typeId);
  EXPECT_EQ(Text(4, 0, 0x8300 + 20 * 989, 20), "00000000000000000010");
  EXPECT_EQ(image_->Byte(3, 0, 0x4444 + 14 * 989), CbeHead(m));
  EXPECT_EQ(Bytes(3, 1, 0x3D9C + 2 * 989, 2), MapWord(m, 0x2000));

  // Zone 240, a reverse zone with OR(); zone 239, with AND(Z240 NOT(Z7)); zone 1, forward (Z4 ).
  EXPECT_EQ(image_->Byte(3, 0, 0xE500 + 239), 0x20);
  EXPECT_EQ(image_->Byte(3, 0, 0xF700 + 239), 23);
  EXPECT_EQ(Bytes(3, 0, 0x0100 + 14 * 239, 2), Hex("FC F9"));
  EXPECT_EQ(Text(4, 0, 0x0200 + 20 * 239, 20), "ZONE 240            ");
  EXPECT_EQ(image_->Byte(4, 0, 0x6E00 + 239), 0);
  EXPECT_EQ(Bytes(3, 0, 0x0100 + 14 * 238, 6), Hex("FD F0 FB 07 F9 F9"));
  EXPECT_EQ(image_->Byte(4, 0, 0x6E00 + 238), 240);
  EXPECT_EQ(Bytes(3, 1, 0x3400 + 2 * 239, 2), MapWord(fixture.Zone(240), 0x2000));
  EXPECT_EQ(image_->Byte(3, 0, 0xE500), 0x24);
  EXPECT_EQ(Bytes(3, 0, 0x0100, 2), Hex("01 04"));
  EXPECT_EQ(image_->Byte(4, 0, 0x6E00), 4);

  // Annunciator 32 and its point 64.
  EXPECT_EQ(Text(4, 0, 0x6300 + 20 * 31, 20), "ANNUNCIATOR 32      ");
  EXPECT_EQ(image_->Byte(3, 1, 0x2000 + 2047), 0x20);
  EXPECT_EQ(image_->Byte(3, 1, 0x2A00 + 2047), (32 + 64) % 121);

  // The system block and the time synchronisation byte.
  EXPECT_EQ(Bytes(3, 0, 0x7B00, 4), Hex("FF 07 AA 02"));  // ten loops; odd loops Style 4
  EXPECT_EQ(Text(3, 0, 0x7C07, 40), "JOB OF NODE 3" + std::string(27, ' '));
  EXPECT_EQ(image_->Byte(3, 0, 0x7C31), 1);
  EXPECT_EQ(image_->Byte(3, 0, 0x7D04), 3);
  EXPECT_EQ(Bytes(3, 0, 0x7D09, 4), Hex("FF FF FF FF"));

  // The CCBE area is written and sealed.
  EXPECT_GT(image_->Byte(2, 1, 0x0102) << 8 | image_->Byte(2, 1, 0x0103), 100);
  EXPECT_EQ(image_->Byte(2, 1, 0x010A), 0xCC);
  EXPECT_EQ(image_->VerifyCcbeChecksum(), 1);
  EXPECT_EQ(image_->Builder(), nullptr);
}

TEST_F(ImageLoaders, FourLoopNodeTakesOnlyItsFourLoops) {
  const std::string path = FixtureDatabase("node.mdb");
  const NodeFixture fixture = FourLoopNode();
  // Rows on loops that a four-loop panel lacks: in the four-loop tables they would land on
  // the modules of loop 1 and beyond.
  std::vector<QX7391_DEVICE_DATA> stray;
  for (int32_t loop : {5, 10}) {
    stray.push_back(node_fixture::MakeDevice(fixture, 4, DEVICE_DETECTOR, 1));
    stray.back().addr1 = loop;
  }
  ASSERT_EQ(WriteDeviceToDatabase(stray.data(), 2, path.c_str()), LEDGERIO_MGR_SUCCESS);

  NewImage(2, KELVA_NODE_QZ1190, PanelOf(fixture));
  for (unsigned char loop = 1; loop <= 4; ++loop) {
    for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      ASSERT_EQ(image_->LoadDeviceInfoIntoBuffer(kind, loop, path.c_str()), XLDR_SUCCESS);
    }
  }
  const std::array<uint8_t, TestImage::kImageSize> before = image_->Bytes();
  for (unsigned char loop = 5; loop <= 10; ++loop) {
    for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      EXPECT_EQ(image_->LoadDeviceInfoIntoBuffer(kind, loop, path.c_str()), XLDR_SUCCESS);
    }
  }
  EXPECT_TRUE(image_->Bytes() == before);
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "N2: 1 devices on loop 5, which its panel does not have, are not loaded.",
                        "N2: 1 devices on loop 10, which its panel does not have, are not loaded."}));

  // The last module of loop 4 (index 395) at the four-loop addresses.
  const QX7391_DEVICE_DATA& m = node_fixture::MakeDevice(fixture, 4, DEVICE_MODULE, 99);
  EXPECT_EQ(image_->Byte(3, 0, 0xE77C + 395) & 0x20, 0x20);
  EXPECT_EQ(image_->Byte(3, 0, 0xF97C + 395), m.typeId);
  EXPECT_EQ(Text(4, 0, 0x3400 + 20 * 395, 20), "00000000000000000004");
  EXPECT_EQ(image_->Byte(3, 0, 0x23C8 + 14 * 395), CbeHead(m));
  EXPECT_EQ(Bytes(3, 1, 0x54F8 + 2 * 395, 2), MapWord(m, 0x4000));
  const QX7391_DEVICE_DATA& d = node_fixture::MakeDevice(fixture, 4, DEVICE_DETECTOR, 99);
  EXPECT_EQ(Bytes(3, 1, 0x51E0 + 2 * 395, 2), MapWord(d, 0x4000));
  ASSERT_EQ(image_->LoadZoneInfoIntoBuffer(1, path.c_str()), XLDR_SUCCESS);
  ASSERT_EQ(image_->LoadZoneInfoIntoBuffer(0, path.c_str()), XLDR_SUCCESS);
  EXPECT_EQ(Bytes(3, 1, 0x5000 + 2 * 4, 2), MapWord(fixture.zones[4], 0x4000));
}

TEST_F(ImageLoaders, SystemDataOfTheOtherPanelKindIsAWarning) {
  const std::string path = FixtureDatabase("node.mdb");
  QX7391_SYSTEM_DATA panel = PanelOf(FourLoopNode());
  panel.qx7391Database = 1;  // the panel is a ten-loop one; the database's node is not
  NewImage(2, KELVA_NODE_QX7391, panel);
  EXPECT_EQ(image_->LoadSystemAndMiscInfoIntoBuffer(path.c_str()), XLDR_PANEL_KIND_DIFFERS);
  EXPECT_EQ(image_->GetNodeSystemInfo().qx7391Database, 1);  // the panel's layout
  EXPECT_EQ(image_->Byte(3, 0, 0xFFAC), 0xAB);
  EXPECT_EQ(image_->Byte(3, 0, 0xFB08), 0x00);

  NewImage(9, KELVA_NODE_QX7391);  // no such node
  EXPECT_EQ(image_->LoadSystemAndMiscInfoIntoBuffer(path.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->Byte(3, 0, 0x7B18), 0);  // nothing built
}

TEST_F(ImageLoaders, ACbeThatDoesNotEncodeEndsTheLoopsLoad) {
  const std::string path = FreshDatabase("node.mdb");
  NodeFixture fixture = node_fixture::FullNode(0, 4, KELVA_NODE_QX7391);
  std::vector<QX7391_DEVICE_DATA> devices;
  for (int32_t device : {1, 2, 3}) devices.push_back(fixture.Device(1, DEVICE_DETECTOR, device));
  devices[0].forwardActivated = 1;
  std::strcpy(devices[1].cbe, "(Z999)");
  devices[1].forwardActivated = 1;
  ASSERT_EQ(WriteDeviceToDatabase(devices.data(), 3, path.c_str()), LEDGERIO_MGR_SUCCESS);

  NewImage(4, KELVA_NODE_QX7391);
  EXPECT_EQ(image_->LoadDeviceInfoIntoBuffer(DEVICE_DETECTOR, 1, path.c_str()), XLDR_FAILURE);
  EXPECT_EQ(lines_, std::vector<std::string>{"Err: CBE of N4L1D2 does not encode."});
  EXPECT_NE(Bytes(3, 0, 0x0E20, 14), std::vector<uint8_t>(kEmptyForward.begin(), kEmptyForward.end()));
  EXPECT_EQ(Bytes(3, 0, 0x0E20 + 14, 14), std::vector<uint8_t>(kEmptyForward.begin(), kEmptyForward.end()));
  EXPECT_EQ(Bytes(3, 0, 0x0E20 + 28, 14), std::vector<uint8_t>(kEmptyForward.begin(), kEmptyForward.end()));
  EXPECT_EQ(image_->Byte(3, 0, 0xE5F0 + 2), 0);  // the device after it is not loaded at all
}

TEST_F(ImageLoaders, CallsOutsideTheNodeAndReadFailuresGiveFailure) {
  const std::string path = FixtureDatabase("node.mdb");
  NewImage(3, KELVA_NODE_QX7391);
  EXPECT_EQ(image_->LoadDeviceInfoIntoBuffer(DEVICE_DETECTOR, 0, path.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadDeviceInfoIntoBuffer(DEVICE_MODULE, 11, path.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadDeviceInfoIntoBuffer(DEVICE_ZONE, 1, path.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadAnnunPointInfoIntoBuffer(0, path.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadAnnunPointInfoIntoBuffer(33, path.c_str()), XLDR_FAILURE);

  // Rows whose numbers lie outside the tables are left out, and so are map numbers that
  // would wrap onto another annunciator point.
  const std::string odd = FreshDatabase("odd.mdb");
  NodeFixture fixture = node_fixture::FullNode(0, 3, KELVA_NODE_QX7391);
  QX7391_DEVICE_DATA rows[] = {fixture.Device(1, DEVICE_DETECTOR, 1), fixture.Device(1, DEVICE_DETECTOR, 2)};
  rows[0].annunciatorPanelMap = 257;
  rows[0].annunciatorPointMap = 1;
  rows[1].addr2 = 150;
  ASSERT_EQ(WriteDeviceToDatabase(rows, 2, odd.c_str()), LEDGERIO_MGR_SUCCESS);
  QX7391_ZONE_DATA zone = fixture.Zone(1);
  zone.addr2 = 241;
  ASSERT_EQ(WriteZoneToDatabase(&zone, 1, odd.c_str()), LEDGERIO_MGR_SUCCESS);
  lines_.clear();
  EXPECT_EQ(image_->LoadDeviceInfoIntoBuffer(DEVICE_DETECTOR, 1, odd.c_str()), XLDR_FAILURE);
  // Zone 241 would land on the first detector's flags and type id.
  const std::vector<uint8_t> firstDetector = {image_->Byte(3, 0, 0xE5F0), image_->Byte(3, 0, 0xF7F0)};
  EXPECT_EQ(image_->LoadZoneInfoIntoBuffer(0, odd.c_str()), XLDR_FAILURE);
  EXPECT_EQ(firstDetector, (std::vector<uint8_t>{image_->Byte(3, 0, 0xE5F0), image_->Byte(3, 0, 0xF7F0)}));
  EXPECT_EQ(lines_, (std::vector<std::string>{"Err: device 150 of N3L1 is outside the loop.",
                                              "Err: zone 241 of N3 is outside the zones."}));
  EXPECT_EQ(Bytes(3, 1, 0x35E0, 2), Hex("00 00"));
  EXPECT_EQ(image_->Byte(3, 0, 0xE5F0), 0x20 | (rows[0].forwardActivated ? 0x04 : 0) |
                                            (rows[0].verificationOrSilence ? 0x08 : 0) |
                                            (rows[0].sensitivity & 1 ? 0x10 : 0) | (rows[0].sensitivity & 2 ? 0x40 : 0) |
                                            (rows[0].disabled ? 0x80 : 0));
  EXPECT_EQ(image_->Byte(3, 0, 0xE5F0 + 1), 0);

  const std::string missing = PathOf("missing.mdb");
  EXPECT_EQ(image_->LoadSystemAndMiscInfoIntoBuffer(missing.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadDeviceInfoIntoBuffer(DEVICE_DETECTOR, 1, missing.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadZoneInfoIntoBuffer(1, missing.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadZoneInfoIntoBuffer(0, missing.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadAnnunciatorInfoIntoBuffer(missing.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->LoadAnnunPointInfoIntoBuffer(1, missing.c_str()), XLDR_FAILURE);
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
