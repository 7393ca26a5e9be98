// Every reply that the programs decode has one length. A frame a byte short or a byte long (a
// byte lost or added on the line, or the link's checksum counted as data) is refused and leaves
// the record as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <prolarch/qx7391/memory_block_messages.h>
#include <prolarch/qx7391/read_messages.h>

#include "message_bytes.h"

namespace {

// Decodes a frame of `length` bytes (the two code bytes counted, the checksum not); `untouched`
// tells whether the record kept every byte it had.
using LengthProbe = std::function<bool(uint32_t length, bool& untouched)>;

template <typename Record>
using Decoder = bool (*)(const unsigned char* payload, uint32_t frameLength, Record* record);

template <typename Record>
LengthProbe Probe(Decoder<Record> decode) {
  return [decode](uint32_t length, bool& untouched) {
    Record record;
    unsigned char before[sizeof(Record)];
    std::memcpy(before, static_cast<const void*>(&record), sizeof record);
    // Room past the length, so that a decoder reading beyond it reads bytes that exist.
    const Bytes frame(length + 8, 0x01);
    const bool decoded = decode(frame.data() + 2, length, &record);
    untouched = std::memcmp(before, static_cast<const void*>(&record), sizeof record) == 0;
    return decoded;
  };
}

// The invalid-request reply fits any record; a zone stands for them.
bool DecodeInvalid(const unsigned char* payload, uint32_t frameLength, QX7391_ZONE_DATA* zone) {
  return QX7391_INVALID_REQUEST_MESSAGE::Decode(payload, frameLength, zone);
}

TEST(ReplyLengths, OnlyTheExactLengthIsDecoded) {
  const struct {
    std::string name;
    uint32_t exact;
    LengthProbe probe;
  } replies[] = {
      {"memory block 40 34", 134, Probe<NONVOL_BLOCK_DATA>(QX7391_INFO_MEMORY_BLOCK_MSG::Decode)},
      {"download status 40 35", 7, Probe<QX7391_DOWNLOAD_STATUS_DATA>(QX7391_DOWNLOAD_STATUS_MSG::Decode)},
      {"system record 40 52", 110, Probe<QX7391_SYSTEM_DATA>(QX7391_SYSTEM_MESSAGE::Decode)},
      {"device record 40 51", 46, Probe<QX7391_DEVICE_DATA>(QX7391_DEVICE_MESSAGE::Decode)},
      {"zone record 40 53", 43, Probe<QX7391_ZONE_DATA>(QX7391_ZONE_MESSAGE::Decode)},
      {"annunciator point 40 50", 27, Probe<QX7391_ANNUNCIATOR_DATA>(QX7391_ANNUNCIATOR_MESSAGE::Decode)},
      {"annunciator panel 40 55", 27, Probe<QX7391_ANNUNCIATOR_DATA>(QX7391_ANNUN_PANEL_MESSAGE::Decode)},
      {"invalid request 40 54", 5, Probe<QX7391_ZONE_DATA>(DecodeInvalid)},
  };
  for (const auto& reply : replies) {
    const struct {
      const char* name;
      uint32_t length;
      bool decoded;
    } lengths[] = {
        {"exact", reply.exact, true},
        {"one short", reply.exact - 1, false},
        {"one long", reply.exact + 1, false},
    };
    for (const auto& length : lengths) {
      SCOPED_TRACE(reply.name + ", " + length.name);
      bool untouched = false;
      EXPECT_EQ(reply.probe(length.length, untouched), length.decoded);
      if (!length.decoded) {
        EXPECT_TRUE(untouched);
      }
    }
  }
}

}  // namespace
