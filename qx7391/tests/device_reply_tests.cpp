// The detector and module reply, with the device types that decide its events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <prolarch/qx7391/read_messages.h>

#include "device_types_fixture.h"
#include "message_bytes.h"

namespace {

// A few device types in the process's table for the test.
class DeviceReply : public DeviceTypesFixture {
protected:
  enum : uint8_t { kSupervisory = 1, kSecurity = 2, kDisplayable = 3, kHidden = 4, kNotDisabling = 5, kTracking = 19 };

  void SetUp() override {
    AddType(kSupervisory, "SUPERVISORY", {&QX7391_DEVICE::supervisory, &QX7391_DEVICE::security});
    AddType(kSecurity, "SECURITY", {&QX7391_DEVICE::security, &QX7391_DEVICE::displayable});
    AddType(kDisplayable, "SMOKE", {&QX7391_DEVICE::displayable});
    AddType(kHidden, "RELAY", {});
    AddType(kNotDisabling, "MONITOR", {}, false);
    AddType(kTracking, "TRACKING", {});
  }

  // A reply for L3D12 (or L3M12) with the given option bytes and type.
  static Bytes Reply(uint8_t first, uint8_t second, uint8_t optionsA, uint8_t optionsB, uint8_t typeId) {
    Bytes frame = BytesOf("40 51  22 0B  00 00 00  04 01 FE E5 F0 9x00  4C 4F 42 42 59 20 53 4D 4F 4B 45 9x00  41 01  03 28 0C");
    frame[2] = first;
    frame[3] = second;
    frame[4] = optionsA;
    frame[5] = optionsB;
    frame[6] = typeId;
    return frame;
  }

  static QX7391_DEVICE_DATA Decoded(const Bytes& frame, QX7391_DEVICE_DATA device = {}) {
    EXPECT_TRUE(QX7391_DEVICE_MESSAGE::Decode(frame.data() + 2, static_cast<uint32_t>(frame.size()), &device));
    return device;
  }
};

TEST_F(DeviceReply, Fields) {
  const QX7391_DEVICE_DATA device = Decoded(Reply(0x22, 0x0B, 0x00, 0x00, kDisplayable));
  EXPECT_EQ(device.pointType, DEVICE_DETECTOR);
  EXPECT_EQ(device.addr1, 3);
  EXPECT_EQ(device.addr2, 12);
  EXPECT_EQ(device.typeId, kDisplayable);
  EXPECT_EQ(HexOf(Bytes(device.binaryCbe, device.binaryCbe + CBE_RECORD_SIZE)), HexOf(BytesOf("04 01 FE E5 F0 9x00")));
  EXPECT_STREQ(device.label, "LOBBY SMOKE");
  EXPECT_EQ(device.annunciatorPanelMap, 2);
  EXPECT_EQ(device.annunciatorPointMap, 5);
  EXPECT_EQ(device.verificationCount, 3);
  EXPECT_EQ(device.alarmLevel, 40);
  EXPECT_EQ(device.clearAirLevel, 12);
}

TEST_F(DeviceReply, OptionBytes) {
  struct Case {
    std::string name;
    uint8_t second;  // 0x0B detector L3D12, 0x6E module L3M12
    uint8_t optionsA, optionsB, typeId;
    int32_t forward, verification, bit5, disabled, sensitivity, primary, secondary, dayNight, tracking;
  };
  // Events start at 7, disabled and sensitivity at 9, to show which bits leave them alone.
  const Case cases[] = {
      {"detector 0x05: forward, active, no sensitivity", 0x0B, 0x05, 0x00, kDisplayable, 1, 0, 0, 0, 0, 100, 7, 0, 0},
      {"detector sensitivity 1", 0x0B, 0x10, 0x00, kDisplayable, 0, 0, 0, 0, 1, 7, 7, 0, 0},
      {"detector sensitivity 2", 0x0B, 0x40, 0x00, kDisplayable, 0, 0, 0, 0, 2, 7, 7, 0, 0},
      {"detector sensitivity 3", 0x0B, 0x50, 0x00, kDisplayable, 0, 0, 0, 0, 3, 7, 7, 0, 0},
      {"module: sensitivity never changes", 0x6E, 0x50, 0x00, kDisplayable, 0, 0, 0, 0, 9, 7, 7, 0, 0},
      {"verification, option bit 5, disabled", 0x0B, 0xA8, 0x00, kDisplayable, 0, 1, 1, 1, 0, 7, 7, 0, 0},
      {"disabled bit not taken for its type", 0x0B, 0x80, 0x00, kNotDisabling, 0, 0, 0, 9, 0, 7, 7, 0, 0},
      {"active supervisory", 0x0B, 0x01, 0x00, kSupervisory, 0, 0, 0, 0, 0, 125, 7, 0, 0},
      {"active security", 0x0B, 0x01, 0x00, kSecurity, 0, 0, 0, 0, 0, 110, 7, 0, 0},
      {"active, not displayable", 0x0B, 0x01, 0x00, kHidden, 0, 0, 0, 0, 0, 152, 7, 0, 0},
      {"trouble, security", 0x0B, 0x00, 0x08, kSecurity, 0, 0, 0, 0, 0, 7, 110, 0, 0},
      {"trouble", 0x0B, 0x00, 0x08, kDisplayable, 0, 0, 0, 0, 0, 7, 131, 0, 0},
      {"day/night and tracking", 0x0B, 0x00, 0xC0, kDisplayable, 0, 0, 0, 0, 0, 7, 7, 1, 1},
      {"type 19 always tracks", 0x0B, 0x00, 0x00, kTracking, 0, 0, 0, 0, 0, 7, 7, 0, 1},
      {"a type beyond the table takes the fallback entry", 0x0B, 0x81, 0x00, 200, 0, 0, 0, 1, 0, 152, 7, 0, 0},
  };
  for (const Case& c : cases) {
    QX7391_DEVICE_DATA before;
    before.primaryEvent = before.secondaryEvent = 7;
    before.disabled = 9;
    before.sensitivity = 9;
    const QX7391_DEVICE_DATA d = Decoded(Reply(0x22, c.second, c.optionsA, c.optionsB, c.typeId), before);
    EXPECT_EQ(d.forwardActivated, c.forward) << c.name;
    EXPECT_EQ(d.verificationOrSilence, c.verification) << c.name;
    EXPECT_EQ(d.optionBit5, c.bit5) << c.name;
    EXPECT_EQ(d.disabled, c.disabled) << c.name;
    EXPECT_EQ(d.sensitivity, c.sensitivity) << c.name;
    EXPECT_EQ(d.primaryEvent, c.primary) << c.name;
    EXPECT_EQ(d.secondaryEvent, c.secondary) << c.name;
    EXPECT_EQ(d.dayNightOrWalktest, c.dayNight) << c.name;
    EXPECT_EQ(d.tracking, c.tracking) << c.name;
  }
}

TEST_F(DeviceReply, ShortFrameIsRefusedAndLeavesTheRecord) {
  const Bytes full = Reply(0x22, 0x0B, 0xFF, 0xFF, kDisplayable);
  QX7391_DEVICE_DATA device;
  device.addr2 = 77;
  unsigned char before[sizeof device];
  std::memcpy(before, static_cast<const void*>(&device), sizeof device);
  for (uint32_t length = 0; length < QX7391_DEVICE_MESSAGE::kReplyLength; ++length) {
    const Bytes frame(full.begin(), full.begin() + std::max<uint32_t>(length, 2));
    EXPECT_FALSE(QX7391_DEVICE_MESSAGE::Decode(frame.data() + 2, length, &device)) << length;
  }
  EXPECT_EQ(std::memcmp(before, static_cast<const void*>(&device), sizeof device), 0);
}

}  // namespace
