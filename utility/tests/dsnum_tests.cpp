#include <gtest/gtest.h>

#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/next_gen_utilities.h>

#include "debug_capture.h"

namespace {
struct Address {
  int32_t type, addr1, addr2, addr3;
  bool operator==(const Address&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Address& a) {
  return out << "type " << a.type << " (" << a.addr1 << ", " << a.addr2 << ", " << a.addr3 << ")";
}
struct Bytes {
  int32_t b1, b2, b3;
  bool operator==(const Bytes&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Bytes& b) {
  return out << std::hex << b.b1 << ' ' << b.b2 << ' ' << b.b3;
}

Bytes Encode(const Address& a) {
  uint8_t b[3] = {0xEE, 0xEE, 0xEE};
  ConvertAddressToDsnum(a.type, a.addr1, a.addr2, a.addr3, &b[0], &b[1], &b[2]);
  return {b[0], b[1], b[2]};
}

// Decodes into an address preset to -7 everywhere, so the parts left alone show.
std::pair<bool, Address> Decode(const Bytes& b) {
  Address a{-7, -7, -7, -7};
  NEXT_GEN_UTILITIES utilities;
  deviceType type = static_cast<deviceType>(a.type);
  const bool ok = utilities.ConvertDsnumToAddress(b.b1, b.b2, b.b3, a.addr1, a.addr2, a.addr3, type);
  a.type = type;
  return {ok, a};
}

TEST(Dsnum, Encode) {
  const struct {
    Address address;
    Bytes bytes;
  } cases[] = {
      {{1, 3, 45, 0}, {0x02, 0x2D, 0x00}},    {{2, 10, 159, 0}, {0x19, 0x9F, 0x00}},
      {{3, 0, 0x2F0, 0}, {0x42, 0xF0, 0x00}}, {{4, 0, 5, 0}, {0xD0, 0x15, 0x00}},
      {{5, 0, 5, 0}, {0xD0, 0x05, 0x00}},     {{6, 64, 1, 0}, {0x8F, 0x00, 0x00}},
      {{7, 0, 4, 0}, {0xD3, 0x03, 0x00}},     {{8, 1, 1, 0}, {0x20, 0x00, 0x00}},
      {{8, 16, 16, 0}, {0x20, 0xFF, 0x00}},   {{9, 0, 0x212, 9}, {0xE2, 0x12, 0x00}},  // addr3 is not encoded
      {{16, 0, 1, 0}, {0xD1, 0x00, 0x00}},    {{17, 0, 0x712, 0}, {0x4F, 0x12, 0x00}},
      {{18, 0, 6, 0}, {0xD0, 0x25, 0x00}},    {{20, 7, 1, 0}, {0xD3, 0x10, 0x07}},
      {{22, 0, 9, 0}, {0xD2, 0x09, 0x00}},    {{26, 300, 255, 255}, {0x92, 0x59, 0xFC}},
      {{26, 5, 3, 2}, {0x90, 0x0A, 0x0D}},    {{26, 5, 3, 0}, {0x90, 0x0A, 0x0C}},
      {{31, 9, 9, 9}, {0x00, 0x00, 0x00}},    {{1, 0, -1, 0}, {0xFF, 0xFF, 0x00}},  // modulo 256
      {{8, INT32_MAX, INT32_MAX, 0}, {0x1F, 0xDE, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.address);
    EXPECT_EQ(Encode(c.address), c.bytes);
  }
}

TEST(Dsnum, TypesWithoutCodeGiveZeroBytesAndADebugLine) {
  DebugCapture capture;
  for (const int32_t type : {0, 10, 19, 21, 32, 100, -3})
    EXPECT_EQ(Encode({type, 1, 2, 3}), (Bytes{0, 0, 0})) << type;
  ASSERT_EQ(capture.lines.size(), 7u);
  EXPECT_EQ(capture.lines[0], "Could not convert address-> type: 0, addr1: 1, addr2: 2, addr3: 3");
}

TEST(Dsnum, Decode) {
  const struct {
    Bytes bytes;
    Address address;  // parts not set by the layout stay -7
  } cases[] = {
      {{0x00, 0x00, 0x00}, {31, 0, 0, 0}},      {{0x00, 0x05, 0x00}, {1, 1, 5, -7}},
      {{0x02, 0x2D, 0x00}, {1, 3, 45, -7}},     {{0x19, 0x9F, 0x00}, {2, 10, 159, -7}},
      {{0x20, 0x00, 0x00}, {8, 1, 1, -7}},      {{0x2F, 0xFF, 0x00}, {8, 16, 16, -7}},
      {{0x43, 0xFF, 0x00}, {3, 0, 0x3FF, -7}},  {{0x4F, 0x12, 0x00}, {17, 0, 0x712, -7}},
      {{0x50, 0x00, 0x00}, {6, 1, 1, -7}},      {{0x8F, 0xFF, 0x00}, {6, 64, 256, -7}},
      {{0x92, 0x59, 0xFC}, {26, 300, 255, 255}}, {{0x90, 0x0A, 0x0D}, {26, 5, 3, 2}},
      {{0xD0, 0x05, 0x00}, {5, 0, 5, -7}},      {{0xD0, 0x15, 0x00}, {4, 0, 5, -7}},
      {{0xD0, 0x25, 0x00}, {18, 0, 6, -7}},     {{0xD1, 0x00, 0x00}, {16, 0, 1, -7}},
      {{0xD2, 0x09, 0x00}, {22, 0, 9, -7}},     {{0xD3, 0x03, 0x00}, {7, 0, 4, -7}},
      {{0xD3, 0x10, 0x07}, {32, 7, 1, -7}},     {{0xE2, 0x12, 0x09}, {9, 0, 0x212, 9}},
      {{0xF5, 0x83, 0x00}, {34, 0, 3, 0}},      {{0xF5, 0x93, 0x00}, {33, 0, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes);
    const auto [ok, address] = Decode(c.bytes);
    EXPECT_TRUE(ok);
    EXPECT_EQ(address, c.address);
  }
}

TEST(Dsnum, BytesThatAreNoPoint) {
  const struct {
    Bytes bytes;
    bool debugLine;
    Address address;
  } cases[] = {
      {{0x44, 0x01, 0x00}, false, {-7, -7, -7, -7}}, {{0x47, 0x01, 0x00}, false, {-7, -7, -7, -7}},
      {{0xD3, 0x04, 0x00}, false, {-7, -7, -7, -7}}, {{0xD3, 0x14, 0x00}, false, {-7, -7, -7, -7}},
      {{0xD4, 0x00, 0x00}, false, {-7, -7, -7, -7}}, {{0xE3, 0x00, 0x00}, false, {-7, -7, -7, -7}},
      {{0x30, 0x01, 0x02}, true, {-7, -7, -7, -7}},  {{0xA0, 0x00, 0x00}, true, {-7, -7, -7, -7}},
      {{0xCF, 0x00, 0x00}, true, {-7, -7, -7, -7}},  {{0xF0, 0x7F, 0x00}, false, {-7, 0, 0, 0}},
      {{0xFF, 0xA0, 0x00}, false, {-7, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes);
    DebugCapture capture;
    const auto [ok, address] = Decode(c.bytes);
    EXPECT_FALSE(ok);
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(capture.lines.size(), c.debugLine ? 1u : 0u);
  }
  DebugCapture capture;
  Decode({0x30, 0x01, 0xAB});
  EXPECT_EQ(capture.lines, std::vector<std::string>{"Unknown value of the Dsnum received: 30 01 AB"});
}

TEST(Dsnum, TwoByteFormsAndEntries) {
  NEXT_GEN_UTILITIES utilities;
  uint8_t b1 = 9, b2 = 9;
  utilities.ConvertAddressToDsnum(DEVICE_DSNUM_AS, 7, 1, b1, b2);
  EXPECT_EQ(Bytes({b1, b2, 0}), (Bytes{0xD3, 0x10, 0}));
  int32_t addr1 = 0, addr2 = 0;
  deviceType type = DEVICE_INVALID;
  EXPECT_TRUE(utilities.ConvertDsnumToAddress(0x92, 0x59, addr1, addr2, type));  // B3 taken as 0
  EXPECT_EQ(Address({type, addr1, addr2, 0}), (Address{26, 300, 0, 0}));

  int32_t a1 = -7, a2 = -7, a3 = -7, t = -7;
  ConvertDsnumToAddress(0x102, 0x22D, 0x300, &a1, &a2, &a3, &t);  // bytes in the low 8 bits
  EXPECT_EQ(Address({t, a1, a2, a3}), (Address{1, 3, 45, -7}));
  ConvertDsnumToAddress(0xD4, 0, 0, &a1, &a2, &a3, &t);  // not a point: untouched
  EXPECT_EQ(Address({t, a1, a2, a3}), (Address{1, 3, 45, -7}));
  ConvertDsnumToAddress(0, 0, 0, nullptr, &a2, &a3, &t);
  ConvertAddressToDsnum(1, 1, 1, 0, nullptr, &b2, &b1);
}
}  // namespace
