// Read-status objects: the requests of their walks and the replies that fill their records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <prolarch/qx7391/read_status_objects.h>

#include "message_bytes.h"

namespace {

// The request an object builds, as frame bytes.
std::string Request(READ_STATUS_OBJECT& object, int direction) {
  USER_DATA* request = nullptr;
  object.ReadStatusRequest(direction, request);
  std::unique_ptr<USER_DATA> owned(request);
  return HexOf(FrameOf(*owned));
}

// A frame as the link hands it over: the message, then its checksum byte.
KVN_MESSAGE Received(const Bytes& message) {
  KVN_MESSAGE received;
  uint8_t sum = 0;
  for (uint8_t byte : message) sum = static_cast<uint8_t>(sum + byte);
  std::copy(message.begin(), message.end(), received.data);
  received.data[message.size()] = sum;
  received.length = static_cast<uint32_t>(message.size() + 1);
  return received;
}

constexpr int kThis = READ_STATUS_OBJECT::kThisPoint;
constexpr int kNext = READ_STATUS_OBJECT::kNextPoint;
constexpr int kPrevious = 2;

TEST(AnnunciatorObject, Walk) {
  QX7391_ANNUNCIATOR_OBJECT last(32, 64);
  EXPECT_EQ(Request(last, kNext), "40 40 4F 9F 10 01");  // annunciator 32 point 63
  EXPECT_EQ(Request(last, kThis), "40 40 4F DF 00 00");  // still the point it was made for

  QX7391_ANNUNCIATOR_OBJECT first(1, 1);
  EXPECT_EQ(Request(first, kPrevious), "40 40 40 40 30 01");  // annunciator 1 point 2

  QX7391_ANNUNCIATOR_OBJECT wrapping(5, 64);
  EXPECT_EQ(Request(wrapping, kNext), "40 40 40 05 10 01");      // annunciator 6 point 1
  EXPECT_EQ(Request(wrapping, kPrevious), "40 40 4F C4 30 01");  // annunciator 5 point 64

  QX7391_ANNUNCIATOR_OBJECT panel(5, 0);
  EXPECT_EQ(Request(panel, kNext), "40 44 40 04 00");
  EXPECT_EQ(Request(panel, kThis), "40 44 40 04 00");
}

TEST(DeviceObject, Walk) {
  QX7391_DEVICE_OBJECT fourLoop(KELVA_NODE_QZ1190, DEVICE_DETECTOR, 4, 99);
  EXPECT_EQ(Request(fourLoop, kNext), "40 41 23 62 00 00 12 00 01");  // stays at L4D99
  QX7391_DEVICE_OBJECT tenLoop(KELVA_NODE_QX7391, DEVICE_DETECTOR, 4, 99);
  EXPECT_EQ(Request(tenLoop, kNext), "40 41 24 00 00 00 12 00 01");  // L5D1
  EXPECT_EQ(Request(tenLoop, kPrevious), "40 41 23 62 00 00 32 00 01");
  EXPECT_EQ(Request(tenLoop, kThis), "40 41 23 62 00 00 01 00 00");

  QX7391_DEVICE_OBJECT module(KELVA_NODE_QX7391, DEVICE_MODULE, 1, 1);
  EXPECT_EQ(Request(module, kPrevious), "40 41 20 63 00 00 3C 00 01");  // stays at L1M1
  EXPECT_EQ(Request(module, kNext), "40 41 20 64 00 00 1C 00 01");
}

TEST(ZoneObject, Walk) {
  QX7391_ZONE_OBJECT zone(KELVA_NODE_QX7391, 10);
  EXPECT_EQ(Request(zone, kNext), "40 43 10 0B 00 00 10 00 01");
  EXPECT_EQ(Request(zone, kPrevious), "40 43 10 09 00 00 30 00 01");
  EXPECT_EQ(Request(zone, kThis), "40 43 10 0A 00 00 01 00 00");
}

TEST(SystemObject, AlwaysAsksForTheUploadRecord) {
  QX7391_SYSTEM_OBJECT system(KELVA_NODE_QX7391);
  EXPECT_EQ(Request(system, kNext), "40 42");
  KVN_MESSAGE reply = Received(BytesOf("40 52 70x00 11 37x00"));
  system.DataIndication(&reply);
  ASSERT_TRUE(system.ReadStatusDataReceived());
  EXPECT_EQ(system.ReadStatusUpdate()->node, 17);
  EXPECT_FALSE(system.ReadStatusDataReceived());
}

TEST(ZoneObject, DataArrivesWithBothParts) {
  QX7391_ZONE_OBJECT zone(KELVA_NODE_QX7391, 7);
  KVN_MESSAGE record = Received(BytesOf("40 53 10 07 04 00 16 FC 01 02 F9 10x00 20x00 00 00"));
  // The CCBE text runs to the checksum, which is no part of it.
  KVN_MESSAGE ccbe = Received(BytesOf("40 56 10 07 00 4F 52 28 29"));
  KVN_MESSAGE other = Received(BytesOf("40 51 46x00"));

  zone.DataIndication(&record);
  zone.DataIndication(&other);
  EXPECT_FALSE(zone.ReadStatusDataReceived());
  zone.DataIndication(&ccbe);
  ASSERT_TRUE(zone.ReadStatusDataReceived());
  const auto* data = static_cast<const QX7391_ZONE_DATA*>(zone.ReadStatusUpdate());
  EXPECT_STREQ(data->ccbe, "OR()");
  EXPECT_STREQ(data->cbe, "()");  // forward activated: the forward form
  EXPECT_EQ(data->addr2, 7);

  // The update cleared both parts: one part alone is not data again.
  zone.DataIndication(&ccbe);
  EXPECT_FALSE(zone.ReadStatusDataReceived());
  KVN_MESSAGE invalid = Received(BytesOf("40 54 10 08 02"));
  QX7391_ZONE_OBJECT refused(KELVA_NODE_QX7391, 8);
  refused.DataIndication(&invalid);
  EXPECT_TRUE(refused.ReadStatusDataReceived());
  EXPECT_EQ(refused.ReadStatusUpdate()->reason, 2u);
}

TEST(DeviceObject, ReplyKeepsItsEquationAsText) {
  QX7391_DEVICE_OBJECT device(KELVA_NODE_QX7391, DEVICE_DETECTOR, 3, 12);
  KVN_MESSAGE reverse = Received(BytesOf("40 51 22 0B 00 00 05 FC 01 02 F9 10x00 20x00 00 00 00 00 00"));
  device.DataIndication(&reverse);
  ASSERT_TRUE(device.ReadStatusDataReceived());
  EXPECT_STREQ(static_cast<const QX7391_DEVICE_DATA*>(device.ReadStatusUpdate())->cbe, "OR(Z1 Z2)");

  // A reply cut short is no data, and leaves the record as it was.
  KVN_MESSAGE cut = Received(BytesOf("40 51 22 0C 04 00 05 FC 01 F9 11x00 20x00 00 00 00 00"));
  device.DataIndication(&cut);
  EXPECT_FALSE(device.ReadStatusDataReceived());
  EXPECT_EQ(device.ReadStatusUpdate()->addr2, 12);
}

TEST(AnnunciatorObject, RepliesAndProgramming) {
  QX7391_ANNUNCIATOR_OBJECT object(5, 6);
  KVN_MESSAGE point = Received(BytesOf("40 50 41 44 01 00 1F 20x00"));
  object.DataIndication(&point);
  ASSERT_TRUE(object.ReadStatusDataReceived());
  const auto* record = static_cast<const QX7391_ANNUNCIATOR_DATA*>(object.ReadStatusUpdate());
  EXPECT_EQ(record->redLed, 1);

  QX7391_ANNUNCIATOR_DATA programmed = *record;
  programmed.nodeType = KELVA_NODE_QX7391;
  USER_DATA* message = nullptr;
  object.ProgramPoint(&programmed, message);
  EXPECT_EQ(FrameOf(*std::unique_ptr<USER_DATA>(message)).at(1), 0x20);
  programmed.addr2 = 0;
  object.ProgramPoint(&programmed, message);
  EXPECT_EQ(FrameOf(*std::unique_ptr<USER_DATA>(message)).at(1), 0x24);
}

}  // namespace
