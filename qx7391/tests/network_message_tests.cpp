// The network event service: its fixed requests and the decoders of a panel's event messages.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <prolarch/platform/debug_window.h>
#include <prolarch/qx7391/dev_glyphtag.h>
#include <prolarch/qx7391/network_messages.h>

#include "device_types_fixture.h"
#include "event_texts.h"
#include "message_bytes.h"

namespace {

std::tm FixedTime() {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 12;
  time.tm_wday = 6;
  time.tm_hour = 14;
  time.tm_min = 5;
  time.tm_sec = 9;
  return time;
}

TEST(NetworkRequests, Frames) {
  SIGNAL_ACK_MESS ack;
  ack.signal[0] = 0x12;
  ack.signal[1] = 0x34;
  EXPECT_EQ(HexOf(FrameOf(ack)), "40 91 12 34");
  EXPECT_EQ(HexOf(FrameOf(BLOCK_ACKNOWLEDGE_MESS())), "40 98");
  EXPECT_EQ(HexOf(FrameOf(REQUEST_STATUS_INFORMATION_MESS())), "40 9B");
  EXPECT_EQ(HexOf(FrameOf(SIGNAL_SILENCE_MESS())), "40 A0");
  EXPECT_EQ(HexOf(FrameOf(SYSTEM_RESET_MESS())), "40 A2");
  EXPECT_EQ(HexOf(FrameOf(DATA_REFRESH_MESS())), "40 AA");
  EXPECT_TRUE(FrameOf(SIGNAL_INFORMATION_MESS()).empty());
  uint8_t buffer[2];
  unsigned int length = 9;
  EXPECT_FALSE(ack.Encode(buffer, sizeof buffer, &length));
  EXPECT_EQ(length, 0u);
}

// Device types, trouble texts and a fixed clock for the event decoders.
class EventDecoding : public DeviceTypesFixture {
protected:
  enum : uint8_t { kDetector = 1, kModule = 2, kHiddenModule = 3, kPlain = 4, kSecurity = 5, kSupervisory = 6,
                   kHiddenZone = 7, kZone = 22, kSpecial = 72 };

  void SetUp() override {
    AddType(kDetector, "PHOTO", {&QX7391_DEVICE::detector, &QX7391_DEVICE::displayable});
    AddType(kModule, "MONITOR", {&QX7391_DEVICE::module, &QX7391_DEVICE::displayable});
    AddType(kHiddenModule, "RELAY", {&QX7391_DEVICE::module}, false);
    AddType(kPlain, "PLAIN", {&QX7391_DEVICE::displayable});
    AddType(kSecurity, "SECURITY", {&QX7391_DEVICE::security, &QX7391_DEVICE::displayable});
    AddType(kSupervisory, "SUPERVISORY", {&QX7391_DEVICE::supervisory, &QX7391_DEVICE::displayable});
    AddType(kHiddenZone, "CCBE ZONE", {&QX7391_DEVICE::zone});
    AddType(kZone, "ZONE", {&QX7391_DEVICE::zone, &QX7391_DEVICE::displayable});
    AddType(kSpecial, "WATERFLOW", {&QX7391_DEVICE::supervisory, &QX7391_DEVICE::displayable});
    AddTroubleTexts("ANNUNCIATOR %02d FAIL");
    qx7391::event_texts::SetLocalTimeSource(FixedTime);
  }
  void TearDown() override {
    qx7391::event_texts::SetLocalTimeSource(nullptr);
    DEV_GLYPHTAG::Clear();
    DeviceTypesFixture::TearDown();
  }

  // A signal of L3D12 on node 5 of site 2: the code, the status bytes, the type, the label.
  static Bytes Signal(uint8_t code, uint8_t status3, uint8_t status4, uint8_t typeId) {
    Bytes data = BytesOf("00 22 0B 00 00 00 00 09  4C 4F 42 42 59 20 53 4D 4F 4B 45 9x00  45 58 54 52 41 15x00");
    data[0] = code;
    data[3] = status3;
    data[4] = status4;
    data[5] = typeId;
    return data;
  }

  static QX7391_EVENT Decoded(const Bytes& data, bool withSystem = false, bool expected = true) {
    QX7391_EVENT event;
    event.systemNumber = 2;
    event.node = 5;
    QX7391_EVENT* pointer = &event;
    EXPECT_EQ(SIGNAL_INFORMATION_MESS::Decode(data.data(), static_cast<uint32_t>(data.size()), pointer, withSystem),
              expected);
    return event;
  }
};

TEST_F(EventDecoding, PlainAlarmOfADetector) {
  const QX7391_EVENT e = Decoded(Signal(0x20, 0x56, 0xC0, kDetector), true);
  EXPECT_EQ(e.eventClass, 1);
  EXPECT_EQ(e.firstEventCode, 100);
  EXPECT_EQ(e.eventNumber, 1);
  EXPECT_EQ(e.eventLevel, 1);
  EXPECT_STREQ(e.stateText, "FIRE ALARM");
  EXPECT_STREQ(e.eventText, "FIRE ALARM");
  EXPECT_EQ(e.pointType, DEVICE_DETECTOR);
  EXPECT_EQ(e.addr1, 3);
  EXPECT_EQ(e.addr2, 12);
  EXPECT_EQ(e.rawIndex1, 0x22u);
  EXPECT_EQ(e.rawIndex2, 0x0Bu);
  EXPECT_STREQ(e.addressText, "S2N5L3D12");
  EXPECT_EQ(e.typeId, kDetector);
  EXPECT_STREQ(e.typeText, "PHOTO");
  EXPECT_EQ(e.zone, 9);
  EXPECT_EQ(e.forwardActivated, 1);
  EXPECT_EQ(e.sensitivity, 3);
  EXPECT_EQ(e.plainFlag, 1);
  EXPECT_EQ(e.dayNightOrWalktest, 1);
  EXPECT_EQ(e.tracking, 1);
  EXPECT_STREQ(e.label, "LOBBY SMOKE");
  EXPECT_STREQ(e.additionalText, "EXTRA");
  EXPECT_EQ(e.localTime.wYear, 2026);
  EXPECT_EQ(e.localTime.wMonth, 12);
  EXPECT_EQ(e.localTime.wDay, 12);
  EXPECT_EQ(e.localTime.wHour, 14);
  EXPECT_STREQ(e.timeText, "14:05:09");
  EXPECT_STREQ(e.dateText, "12/12/26");
}

TEST_F(EventDecoding, CodesGroupsAndTroubles) {
  struct Case {
    std::string name;
    Bytes data;
    int32_t eventClass, firstCode, secondCode, number, level;
    std::string state, eventText, additional;
    int32_t troubleIndex;
  };
  const Case cases[] = {
      {"alarm acknowledged", Signal(0x21, 0, 0, kPlain), 2, 300, 0, 21, 5, "FIRE ALARM", "FIRE ALARM ACK", "EXTRA", 0},
      {"hidden module on: 152", Signal(0x20, 0, 0, kHiddenModule), 1, 152, 0, 7, 5, "FIRE ALARM", "ACTIVE", "EXTRA", 0},
      {"hidden module off: 252", Signal(0x22, 0, 0, kHiddenModule), 3, 252, 0, 17, 5, "NORMAL", "INACTIVE", "EXTRA", 0},
      {"group A, type 72", Signal(0x28, 0, 0, kSpecial), 1, 125, 0, 4, 3, "SUPERVISORY", "SUPERVISORY ALARM",
       "POINT TROUBLE 19", 19},
      {"group A, other type", Signal(0x29, 0, 0x07, kPlain), 2, 325, 0, 24, 5, "SUPERVISORY", "SUPERVISORY ACK",
       "POINT TROUBLE 16", 16},
      {"group B: trouble from the status byte", Signal(0x2C, 0, 0x03, kPlain), 1, 0, 131, 5, 4, "TROUBLE", "TROUBLE",
       "POINT TROUBLE 3", 3},
      {"group B: index 8 is a maintenance trouble", Signal(0x2D, 0, 0x20, kPlain), 2, 0, 332, 25, 5, "MAINTENANCE",
       "MAINTENANCE ACK", "POINT TROUBLE 8", 8},
      {"index 8 on class 1", Signal(0x24, 0, 0x28, kPlain), 1, 110, 132, 5, 4, "MAINTENANCE", "MAINTENANCE",
       "POINT TROUBLE 8", 8},
      {"group B: pre-alarm", Signal(0x2C, 0, 0x12, kPlain), 1, 0, 150, 7, 6, "PRE-ALARM", "PRE-ALARM",
       "POINT TROUBLE 18", 18},
      {"group B: pre-alarm cleared", Signal(0x2E, 0, 0x12, kPlain), 3, 0, 250, 17, 5, "NORMAL", "PRE-ALARM CLEARED",
       "POINT TROUBLE 18", 18},
      {"index 2 with bit 4 outside group B", Signal(0x25, 0, 0x12, kPlain), 2, 310, 0, 22, 5, "SECURITY",
       "SECURITY ACK", "POINT TROUBLE 18", 18},
      {"group C, plain type: the second label", Signal(0x30, 0, 0x03, kPlain), 1, 0, 132, 5, 4, "MAINTENANCE",
       "MAINTENANCE", "POINT TROUBLE 17", 17},
      {"clear acknowledged: no state text loaded", Signal(0x2F, 0, 0, kPlain), 4, 0, 431, 35, 5, "", "TROUBLE CLEAR ACK",
       "POINT TROUBLE 0", 0},
  };
  for (const Case& c : cases) {
    const QX7391_EVENT e = Decoded(c.data);
    EXPECT_EQ(e.eventClass, c.eventClass) << c.name;
    EXPECT_EQ(e.firstEventCode, c.firstCode) << c.name;
    EXPECT_EQ(e.secondEventCode, c.secondCode) << c.name;
    EXPECT_EQ(e.eventNumber, c.number) << c.name;
    EXPECT_EQ(e.eventLevel, c.level) << c.name;
    EXPECT_EQ(std::string(e.stateText), c.state) << c.name;
    EXPECT_EQ(std::string(e.eventText), c.eventText) << c.name;
    EXPECT_EQ(std::string(e.additionalText), c.additional) << c.name;
    EXPECT_EQ(e.troubleIndex, c.troubleIndex) << c.name;
  }
}

TEST_F(EventDecoding, LabelsByDeviceType) {
  EXPECT_STREQ(Decoded(Signal(0x30, 0, 0, kPlain)).label, "EXTRA");  // group C: the second label
  EXPECT_EQ(Decoded(Signal(0x30, 0, 0, kHiddenZone)).displayable, 1);
  EXPECT_STREQ(Decoded(Signal(0x24, 0, 0, kPlain)).label, "");     // no label for a plain type
  EXPECT_EQ(Decoded(Signal(0x24, 0, 0, kHiddenModule)).displayable, 0);
  EXPECT_EQ(Decoded(Signal(0x2C, 0, 0, kHiddenModule)).displayable, 1);  // group B is always shown
  EXPECT_EQ(Decoded(Signal(0x24, 0x90, 0, kModule)).sensitivity, 0);    // only detectors have one
  EXPECT_EQ(Decoded(Signal(0x24, 0x80, 0, kModule)).disabled, 1);
  EXPECT_EQ(Decoded(Signal(0x24, 0x80, 0, kHiddenModule)).disabled, 0);  // its type is never disabled

  // A graphic label of the node stands in for the panel's, cut to 20 characters.
  DEV_GLYPHTAG::SetGlyphtag(2, 4, "N5L3D12", "EAST LOBBY SMOKE DETECTOR BY THE DOORS", 0x1234);
  const QX7391_EVENT glyph = Decoded(Signal(0x24, 0, 0, kDetector));
  EXPECT_STREQ(glyph.label, "EAST LOBBY SMOKE DET");
  EXPECT_EQ(glyph.labelWord, 0x1234);
  EXPECT_STREQ(Decoded(Signal(0x24, 0, 0, kPlain)).label, "");  // not for a plain type
}

TEST_F(EventDecoding, AnnunciatorAndSystemTroubles) {
  Bytes annunciator = Signal(0x38, 0, 0, kPlain);
  annunciator[2] = 0x2A;  // annunciator 6, trouble 2
  const QX7391_EVENT a = Decoded(annunciator, true);
  EXPECT_EQ(a.pointType, DEVICE_ANNUNCIATOR);
  EXPECT_EQ(a.addr1, 0);
  EXPECT_EQ(a.addr2, 6);
  EXPECT_EQ(a.troubleIndex, 2);
  EXPECT_STREQ(a.addressText, "S2N5 ANX 2A");
  EXPECT_STREQ(a.label, "ANNUNCIATOR 06 FAIL #2");
  EXPECT_EQ(a.secondEventCode, 131);
  EXPECT_STREQ(a.typeText, "");

  Bytes system = Signal(0x35, 0, 0, kPlain);
  system[2] = 200;
  const QX7391_EVENT s = Decoded(system);
  EXPECT_STREQ(s.label, "SYSTEM TROUBLE 200");
  EXPECT_EQ(s.secondEventCode, 331);
  EXPECT_STREQ(s.additionalText, "");
}

TEST_F(EventDecoding, MessagesItDoesNotTakeAreLeftAlone) {
  std::vector<std::string> lines;
  DEBUG_WINDOW::SetCapture([&](const std::string& line) { lines.push_back(line); });
  Bytes otherModel = Signal(0x20, 0, 0, kPlain);
  otherModel[6] = 1;
  Bytes cut = Signal(0x20, 0, 0, kPlain);
  cut.pop_back();
  for (const Bytes& data : {otherModel, Signal(0x1F, 0, 0, kPlain), Signal(0x3C, 0, 0, kPlain), cut}) {
    const QX7391_EVENT e = Decoded(data, false, false);
    EXPECT_EQ(e.firstEventCode, 0);
    EXPECT_STREQ(e.timeText, "");
    EXPECT_STREQ(e.addressText, "");
  }
  DEBUG_WINDOW::SetCapture({});
  EXPECT_EQ(lines, (std::vector<std::string>{"Unknown QX7391 Event Received", "Unknown QX7391 Event Received"}));
}


// The refresh packet of a point on node 5 of site 2: its SCB index, type and status.
CURRENT_EVENT Refreshed(const std::string& data, bool expected = true) {
  CURRENT_EVENT event;
  event.siteNumber = 2;
  event.node = 5;
  CURRENT_EVENT* pointer = &event;
  const Bytes bytes = BytesOf(data);
  EXPECT_EQ(QX7391_DATA_REFRESH_PACKET_MESS::Decode(bytes.data(), static_cast<uint32_t>(bytes.size()), pointer, false),
            expected)
      << data;
  return event;
}

TEST_F(EventDecoding, RefreshCodes) {
  struct Case {
    std::string data;  // index, type, status
    int32_t state, code, trouble, number, level;
    std::string shortText, eventText, additional;
  };
  const Case cases[] = {
      {"22 0B 05 08", 1, 110, 0, 2, 2, "SECURITY", "SECURITY", ""},
      {"22 0B 05 00", 2, 310, 0, 22, 5, "SECURITY", "SECURITY ACK", ""},
      {"22 0B 06 04", 1, 125, 0, 4, 3, "SUPERVISORY", "SUPERVISORY ALARM", "POINT TROUBLE 16"},
      {"22 0B 48 01", 2, 325, 0, 24, 5, "SUPERVISORY", "SUPERVISORY ACK", "POINT TROUBLE 19"},
      {"22 0B 04 04", 1, 100, 0, 1, 1, "FIRE ALARM", "FIRE ALARM", ""},
      {"22 0B 04 01", 2, 300, 0, 21, 5, "FIRE ALARM", "FIRE ALARM ACK", ""},
      {"22 0B 03 05", 1, 152, 0, 7, 5, "ACTIVE", "ACTIVE", ""},
      {"22 0B 04 20", 3, 200, 0, 11, 4, "NORMAL", "FIRE ALARM CLEARED", ""},
      {"22 0B 04 08", 1, 0, 131, 5, 4, "TROUBLE", "TROUBLE", ""},
      {"22 0B 04 18", 1, 0, 132, 5, 4, "MAINTENANCE", "MAINTENANCE", "POINT TROUBLE 8"},
      {"22 0B 04 02", 2, 0, 331, 25, 5, "TROUBLE", "TROUBLE ACK", ""},
      {"22 0B 04 12", 2, 0, 332, 25, 5, "MAINTENANCE", "MAINTENANCE ACK", "POINT TROUBLE 8"},
      {"10 07 00 18", 1, 0, 132, 5, 4, "MAINTENANCE", "MAINTENANCE", "POINT TROUBLE 17"},  // a zone of type 22
      {"10 07 05 1C", 1, 100, 0, 1, 1, "FIRE ALARM", "FIRE ALARM", ""},  // with bit 4 a security type reports as any other
  };
  for (const Case& c : cases) {
    const CURRENT_EVENT e = Refreshed(c.data);
    EXPECT_EQ(e.eventState, c.state) << c.data;
    EXPECT_EQ(e.eventCode, c.code) << c.data;
    EXPECT_EQ(e.troubleCode, c.trouble) << c.data;
    EXPECT_EQ(e.eventClass, c.number) << c.data;
    EXPECT_EQ(e.eventLevel, c.level) << c.data;
    EXPECT_EQ(std::string(e.shortText), c.shortText) << c.data;
    EXPECT_EQ(std::string(e.eventText), c.eventText) << c.data;
    EXPECT_EQ(std::string(e.additionalLabel), c.additional) << c.data;
  }
}

TEST_F(EventDecoding, RefreshOfPointsAndPanels) {
  const CURRENT_EVENT point = Refreshed("22 0B 04 04");
  EXPECT_EQ(point.pointType, DEVICE_DETECTOR);
  EXPECT_EQ(point.addr1, 3);
  EXPECT_EQ(point.addr2, 12);
  EXPECT_EQ(point.scbIndex1, 0x22);
  EXPECT_EQ(point.scbIndex2, 0x0B);
  EXPECT_STREQ(point.addressText, "N5L3D12");
  EXPECT_STREQ(point.deviceTypeText, "PLAIN");
  EXPECT_EQ(point.displayable, 1);
  EXPECT_STREQ(point.timeText, "14:05:09");

  EXPECT_EQ(Refreshed("22 0B 03 05").displayable, 0);            // 152
  EXPECT_EQ(Refreshed("22 0B 04 20").flagAfterDisplayable, 1);   // 200
  const CURRENT_EVENT ccbeZone = Refreshed("10 07 07 04");       // 153: a zone type not shown
  EXPECT_EQ(ccbeZone.eventCode, 153);
  EXPECT_STREQ(ccbeZone.label, "CCBE EQUATION");
  EXPECT_EQ(ccbeZone.troubleFlag, 0);
  EXPECT_EQ(Refreshed("22 0B 04 18").troubleFlag, 1);

  // Nothing to report: no code, false.
  EXPECT_EQ(Refreshed("22 0B 04 00", false).eventCode, 0);
  EXPECT_EQ(Refreshed("10 07 00 08", false).troubleCode, 0);  // a zone type's plain trouble is no event

  const CURRENT_EVENT annunciator = Refreshed("4F 2A 00 08");
  EXPECT_EQ(annunciator.pointType, DEVICE_ANNUNCIATOR);
  EXPECT_EQ(annunciator.troubleCode, 131);
  EXPECT_EQ(annunciator.addr1, 0);
  EXPECT_EQ(annunciator.addr2, 6);
  EXPECT_STREQ(annunciator.addressText, "N5 ANX 2A");
  EXPECT_STREQ(annunciator.label, "ANNUNCIATOR 06 FAIL #2");
  EXPECT_STREQ(annunciator.deviceTypeText, "");

  const CURRENT_EVENT system = Refreshed("80 2A 00 02");
  EXPECT_EQ(system.pointType, DEVICE_PANEL);
  EXPECT_EQ(system.troubleCode, 331);
  EXPECT_STREQ(system.label, "SYSTEM TROUBLE 42");

  const CURRENT_EVENT untouched = Refreshed("22 0B 04", false);
  EXPECT_STREQ(untouched.timeText, "");
  EXPECT_EQ(untouched.pointType, 0);
}

TEST_F(EventDecoding, CcbeStatus) {
  struct Case {
    uint8_t status, known;
    bool result;
    int32_t state, code, number;
    std::string eventText;
  };
  const Case cases[] = {
      {0x02, 0x00, true, 1, 153, 7, "ACTIVE"},
      {0x00, 0x02, true, 3, 253, 17, "INACTIVE"},
      {0x02, 0x02, false, 0, 0, 0, ""},
      {0xFD, 0xFD, false, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    CURRENT_EVENT event;
    event.siteNumber = 2;
    CURRENT_EVENT* pointer = &event;
    const uint8_t data[4] = {0x10, 9, 44, c.status};
    EXPECT_EQ(CCBE_POINT_STATUS_MESS::Decode(data, 4, pointer, c.known, true), c.result);
    EXPECT_EQ(event.eventState, c.state);
    EXPECT_EQ(event.eventCode, c.code);
    EXPECT_EQ(event.eventClass, c.number);
    EXPECT_EQ(std::string(event.eventText), c.eventText);
    // Whatever the state, the event is a hidden CCBE zone event.
    EXPECT_EQ(event.node, 9);
    EXPECT_EQ(event.addr2, 44);
    EXPECT_EQ(event.pointType, DEVICE_ZONE);
    EXPECT_STREQ(event.addressText, "S2N9Z44");
    EXPECT_STREQ(event.label, "CCBE EQUATION");
    EXPECT_EQ(event.eventLevel, 5);
    EXPECT_EQ(event.displayable, 0);
    EXPECT_EQ(event.flagBeforeDisplayable, 0);
  }
  CURRENT_EVENT event;
  CURRENT_EVENT* pointer = &event;
  const uint8_t shortData[3] = {0x10, 9, 44};
  EXPECT_FALSE(CCBE_POINT_STATUS_MESS::Decode(shortData, 3, pointer, 0, false));
  EXPECT_EQ(event.node, 0);
}

TEST(PrioritySignal, CountersAndStatus) {
  Bytes data(36, 0);
  data[6] = 9;
  data[7] = 0x01; data[8] = 0x02;    // first
  data[9] = 0x03; data[10] = 0x04;   // second
  data[11] = 1; data[12] = 0x10; data[15] = 2; data[16] = 0x20; data[19] = 3; data[20] = 0xF0;  // ninth
  data[13] = 0; data[14] = 1; data[17] = 0; data[18] = 2; data[21] = 0; data[22] = 3;          // tenth
  data[23] = 0x07; data[24] = 0x08;  // seventh
  data[31] = 0x05; data[32] = 0x06;  // fifth
  data[35] = 0xE5;
  NODE_COUNTERS counters;
  GENERAL_SYSTEM_STATUS status;
  NODE_COUNTERS* c = &counters;
  GENERAL_SYSTEM_STATUS* s = &status;
  int32_t value = 0;
  ASSERT_TRUE(PRIORITY_SIGNAL_MESS::Decode(data.data(), 36, value, c, s));
  EXPECT_EQ(value, 9);
  EXPECT_EQ(counters.counter[0], 0x0102);
  EXPECT_EQ(counters.counter[1], 0x0304);
  EXPECT_EQ(counters.counter[4], 0x0506);
  EXPECT_EQ(counters.counter[6], 0x0708);
  EXPECT_EQ(counters.counter[8], 6 * 256 + 0x120);  // low bytes carry into the high byte
  EXPECT_EQ(counters.counter[9], 6);
  EXPECT_EQ(counters.counter[2], 0);
  const uint8_t bits[6] = {1, 0, 1, 0, 0, 1};
  for (int bit = 0; bit < 6; ++bit) EXPECT_EQ(status.statusBits[bit], bits[bit]) << bit;

  NODE_COUNTERS untouched;
  EXPECT_FALSE(PRIORITY_SIGNAL_MESS::Decode(data.data(), 35, value, c, s));
  c = &untouched;
  data[7] = 0xFF;
  EXPECT_FALSE(PRIORITY_SIGNAL_MESS::Decode(data.data(), 35, value, c, s));
  EXPECT_EQ(untouched.counter[0], 0);
  GENERAL_SYSTEM_STATUS* none = nullptr;
  EXPECT_FALSE(PRIORITY_SIGNAL_MESS::Decode(data.data(), 36, value, c, none));
}

}  // namespace
