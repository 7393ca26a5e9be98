// Read requests and the replies that answer them (the system record has tests of its own).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <prolarch/qx7391/read_messages.h>

#include "message_bytes.h"

namespace {

template <typename Request>
Request Point(uint8_t first, uint8_t second, uint8_t code, uint8_t direction) {
  Request request;
  request.scbIndex[0] = first;
  request.scbIndex[1] = second;
  request.requestCode = code;
  request.directionFlag = direction;
  return request;
}

QX7391_ANNUN_PANEL_MESSAGE Panel(uint8_t first, uint8_t second, uint8_t direction) {
  QX7391_ANNUN_PANEL_MESSAGE request;
  request.scbIndex[0] = first;
  request.scbIndex[1] = second;
  request.directionFlag = direction;
  return request;
}

TEST(ReadRequests, Frames) {
  namespace code = qx7391_request;
  const struct {
    std::string name;
    Bytes frame;
    std::string expected;
  } cases[] = {
      {"this detector L1D1", FrameOf(Point<QX7391_DEVICE_MESSAGE>(0x20, 0x00, code::kThisPoint, 0)),
       "40 41 20 00 00 00 01 00 00"},
      {"next module after L10M99", FrameOf(Point<QX7391_DEVICE_MESSAGE>(0x29, 0xC5, code::kNextModule, 1)),
       "40 41 29 C5 00 00 1C 00 01"},
      {"previous detector", FrameOf(Point<QX7391_DEVICE_MESSAGE>(0x22, 0x0B, code::kPreviousDetector, 1)),
       "40 41 22 0B 00 00 32 00 01"},
      {"previous zone before Z240", FrameOf(Point<QX7391_ZONE_MESSAGE>(0x10, 0xF0, code::kPreviousZone, 1)),
       "40 43 10 F0 00 00 30 00 01"},
      {"this zone Z1", FrameOf(Point<QX7391_ZONE_MESSAGE>(0x10, 0x01, code::kThisPoint, 0)),
       "40 43 10 01 00 00 01 00 00"},
      {"next annunciator point after A32P64",
       FrameOf(Point<QX7391_ANNUNCIATOR_MESSAGE>(0x4F, 0xDF, code::kNextAnnunciatorPoint, 1)), "40 40 4F DF 10 01"},
      {"this annunciator point", FrameOf(Point<QX7391_ANNUNCIATOR_MESSAGE>(0x41, 0x44, code::kThisAnnunciatorPoint, 0)),
       "40 40 41 44 00 00"},
      {"annunciator panel A1", FrameOf(Panel(0x40, 0x00, 0)), "40 44 40 00 00"},
      {"system record for an upload", FrameOf(QX7391_SYSTEM_MESSAGE()), "40 42"},
      {"system record for a download", FrameOf(QX7391_SYSTEM_MESSAGE(true)), "40 42 01"},
  };
  for (const auto& c : cases) EXPECT_EQ(HexOf(c.frame), HexOf(BytesOf(c.expected))) << c.name;
}

TEST(ReadRequests, EncodeWritesNothingIntoABufferTooSmall) {
  const QX7391_DEVICE_MESSAGE device = Point<QX7391_DEVICE_MESSAGE>(0x20, 0x00, 1, 0);
  uint8_t buffer[16];
  std::memset(buffer, 0xEE, sizeof buffer);
  unsigned int length = 99;
  EXPECT_FALSE(device.Encode(buffer, QX7391_DEVICE_MESSAGE::kRequestLength - 1, &length));
  EXPECT_EQ(length, 0u);
  for (uint8_t byte : buffer) ASSERT_EQ(byte, 0xEE);
  EXPECT_TRUE(device.Encode(buffer, QX7391_DEVICE_MESSAGE::kRequestLength, &length));
  EXPECT_EQ(length, QX7391_DEVICE_MESSAGE::kRequestLength);
  EXPECT_EQ(buffer[QX7391_DEVICE_MESSAGE::kRequestLength], 0xEE);

  EXPECT_FALSE(QX7391_SYSTEM_MESSAGE(true).Encode(buffer, 2, &length));
  EXPECT_FALSE(QX7391_SYSTEM_MESSAGE(true).Encode(nullptr, 0, &length));
  EXPECT_EQ(length, 0u);
}

TEST(ReadRequests, InvalidRequestIsDecodeOnly) {
  uint8_t buffer[8] = {};
  unsigned int length = 99;
  EXPECT_TRUE(QX7391_INVALID_REQUEST_MESSAGE().Encode(buffer, sizeof buffer, &length));
  EXPECT_EQ(length, 0u);
}

// A received frame of exactly its bytes, so that a read past it is caught.
template <typename Record>
bool Decode(bool (*decode)(const unsigned char*, uint32_t, Record*), const Bytes& frame, Record& record) {
  return decode(frame.data() + 2, static_cast<uint32_t>(frame.size()), &record);
}

TEST(ZoneReply, Fields) {
  const Bytes frame = BytesOf(
      "40 53  10 07  A5 08 16  FC 01 02 F9 10x00  4E 4F 52 54 48 20 53 54 41 49 52 9x00  41 01");
  QX7391_ZONE_DATA zone;
  zone.secondaryEvent = 7;
  ASSERT_TRUE(Decode(QX7391_ZONE_MESSAGE::Decode, frame, zone));
  EXPECT_EQ(zone.pointType, DEVICE_ZONE);
  EXPECT_EQ(zone.addr1, 0);
  EXPECT_EQ(zone.addr2, 7);
  EXPECT_EQ(zone.primaryEvent, 100);
  EXPECT_EQ(zone.secondaryEvent, 131);
  EXPECT_EQ(zone.forwardActivated, 1);
  EXPECT_EQ(zone.optionBit5, 1);
  EXPECT_EQ(zone.disabled, 1);
  EXPECT_EQ(zone.typeId, 22);
  EXPECT_EQ(HexOf(Bytes(zone.binaryCbe, zone.binaryCbe + CBE_RECORD_SIZE)), HexOf(BytesOf("FC 01 02 F9 10x00")));
  EXPECT_STREQ(zone.label, "NORTH STAIR");
  EXPECT_EQ(zone.annunciatorPanelMap, 2);
  EXPECT_EQ(zone.annunciatorPointMap, 5);

  // Clear event bits leave the events as they were; clear option bits clear the flags.
  QX7391_ZONE_DATA quiet;
  quiet.primaryEvent = 3;
  quiet.secondaryEvent = 4;
  quiet.forwardActivated = 1;
  ASSERT_TRUE(Decode(QX7391_ZONE_MESSAGE::Decode, BytesOf("40 53 10 07 39x00"), quiet));
  EXPECT_EQ(quiet.primaryEvent, 3);
  EXPECT_EQ(quiet.secondaryEvent, 4);
  EXPECT_EQ(quiet.forwardActivated, 0);
  EXPECT_EQ(quiet.annunciatorPanelMap, 0);
}

TEST(ZoneReply, CcbeText) {
  const struct {
    std::string name;
    Bytes frame;
    std::string text;
  } cases[] = {
      {"text and its terminator", BytesOf("40 56 10 07 00 4F 52 28 4E 31 5A 35 29 00 C7"), "OR(N1Z5)"},
      {"header only", BytesOf("40 56 10 07 00"), ""},
      {"at most 80 characters", BytesOf("40 56 10 07 00 100x41"), std::string(80, 'A')},
  };
  for (const auto& c : cases) {
    QX7391_ZONE_DATA zone;
    zone.addr1 = 3;
    std::strcpy(zone.ccbe, "OLD");
    ASSERT_TRUE(Decode(QX7391_ZONE_MESSAGE::DecodeCCBE, c.frame, zone)) << c.name;
    EXPECT_EQ(zone.addr1, 0) << c.name;
    EXPECT_EQ(zone.addr2, 7) << c.name;
    EXPECT_EQ(std::string(zone.ccbe), c.text) << c.name;
  }
}

TEST(AnnunciatorReplies, Fields) {
  QX7391_ANNUNCIATOR_DATA point;
  ASSERT_TRUE(Decode(QX7391_ANNUNCIATOR_MESSAGE::Decode,
                     BytesOf("40 50  41 44  89 00 1F  45 41 53 54 16x00"), point));
  EXPECT_EQ(point.pointType, DEVICE_ANNUNCIATOR);
  EXPECT_EQ(point.addr1, 5);
  EXPECT_EQ(point.addr2, 6);
  EXPECT_EQ(point.redLed, 1);
  EXPECT_EQ(point.yellowLed, 1);
  EXPECT_EQ(point.optionBit5, 0);
  EXPECT_EQ(point.optionBit7, 1);
  EXPECT_EQ(point.typeId, 31);
  EXPECT_STREQ(point.text, "EAST");

  QX7391_ANNUNCIATOR_DATA lit;
  ASSERT_TRUE(Decode(QX7391_ANNUNCIATOR_MESSAGE::Decode, BytesOf("40 50 41 44 20 00 00 20x5A"), lit));
  EXPECT_EQ(lit.redLed, 0);
  EXPECT_EQ(lit.optionBit5, 1);
  EXPECT_EQ(std::string(lit.text), std::string(20, 'Z'));

  QX7391_ANNUNCIATOR_DATA panel;
  panel.addr2 = 9;
  ASSERT_TRUE(Decode(QX7391_ANNUN_PANEL_MESSAGE::Decode, BytesOf("40 55  40 E4 00 00 00  57 45 53 54 16x00"), panel));
  EXPECT_EQ(panel.pointType, DEVICE_ANNUNCIATOR);
  EXPECT_EQ(panel.addr1, 5);
  EXPECT_EQ(panel.addr2, 0);
  EXPECT_STREQ(panel.text, "WEST");
}

TEST(InvalidRequestReply, PointAndReason) {
  QX7391_DEVICE_DATA device;
  const Bytes frame = BytesOf("40 54 22 0B 07");
  ASSERT_TRUE(QX7391_INVALID_REQUEST_MESSAGE::Decode(frame.data() + 2, 5, &device));
  EXPECT_EQ(device.pointType, DEVICE_DETECTOR);
  EXPECT_EQ(device.addr1, 3);
  EXPECT_EQ(device.addr2, 12);
  EXPECT_EQ(device.reason, 7u);
}

// A short frame is refused and the record keeps every byte it had.
template <typename Record>
void ExpectShortFrameRefused(const std::string& name, bool (*decode)(const unsigned char*, uint32_t, Record*),
                             uint32_t shortest) {
  Record record;
  record.addr1 = 66;
  record.addr2 = 77;
  unsigned char before[sizeof(Record)];
  std::memcpy(before, static_cast<const void*>(&record), sizeof record);
  for (uint32_t length = 0; length < shortest; ++length) {
    const Bytes frame(length < 2 ? 2 : length, 0x01);
    EXPECT_FALSE(decode(frame.data() + 2, length, &record)) << name << " length " << length;
  }
  EXPECT_EQ(std::memcmp(before, static_cast<const void*>(&record), sizeof record), 0) << name;
  EXPECT_FALSE(decode(nullptr, shortest, &record)) << name;
  EXPECT_FALSE(decode(Bytes(shortest, 0).data() + 2, shortest, nullptr)) << name;
  const Bytes exact(shortest, 0x01);
  EXPECT_TRUE(decode(exact.data() + 2, shortest, &record)) << name;
}

// The reply fits any record; a zone stands for them.
bool DecodeInvalid(const unsigned char* p, uint32_t n, QX7391_ZONE_DATA* r) {
  return QX7391_INVALID_REQUEST_MESSAGE::Decode(p, n, r);
}

TEST(Replies, ShortFramesAreRefusedAndLeaveTheRecord) {
  ExpectShortFrameRefused("zone", QX7391_ZONE_MESSAGE::Decode, 43);
  ExpectShortFrameRefused("zone CCBE", QX7391_ZONE_MESSAGE::DecodeCCBE, 5);
  ExpectShortFrameRefused("annunciator point", QX7391_ANNUNCIATOR_MESSAGE::Decode, 27);
  ExpectShortFrameRefused("annunciator panel", QX7391_ANNUN_PANEL_MESSAGE::Decode, 27);
  ExpectShortFrameRefused("system", QX7391_SYSTEM_MESSAGE::Decode, 110);
  ExpectShortFrameRefused("invalid request", DecodeInvalid, 5);
}

}  // namespace
