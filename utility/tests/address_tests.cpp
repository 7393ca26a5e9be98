#include <gtest/gtest.h>

#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/utility.h>

#include <climits>
#include <cstring>

#include "debug_capture.h"

namespace {
struct FormatCase {
  int32_t type, node, addr1, addr2, addr3, system;
  bool withSystem;
  const char* longForm;
  const char* shortForm;
};

const FormatCase kFormatCases[] = {
    {1, 5, 2, 17, 0, 0, false, "N5L2D17", "L2D17"},
    {2, 5, 2, 17, 0, 0, false, "N5L2M17", "L2M17"},
    {3, 5, 0, 120, 0, 0, false, "N5Z120", "Z120"},
    {4, 5, 0, 3, 0, 0, false, "N5ZF3", "ZF3"},
    {5, 5, 0, 3, 0, 0, false, "N5ZR3", "ZR3"},
    {6, 5, 3, 0, 0, 0, false, "N5A3", "A3"},
    {6, 5, 3, 7, 0, 0, false, "N5A3P7", "A3P7"},
    {7, 5, 0, 2, 0, 0, false, "N5B2", "B2"},
    {8, 5, 1, 2, 0, 0, false, "N5P1.2", "P1.2"},
    {9, 5, 0, 4, 0, 0, false, "N5T4", "T4"},
    {9, 5, 0, 4, 2, 0, false, "N5A2T4", "T4"},
    {10, 5, 3, 0, 0, 0, false, "N5T3", "T3"},
    {11, 5, 1, 9, 0, 0, false, "N9Port1", "N9Port1"},
    {11, 5, 1, 9, 0, 2, true, "S2N5Port1", "N9Port1"},
    {11, 5, 2, 9, 0, 0, false, "N5Port2", "Port2"},
    {16, 5, 0, 3, 0, 0, false, "N5ZC3", "ZC3"},
    {17, 5, 0, 3, 0, 0, false, "N5ZL3", "ZL3"},
    {18, 5, 0, 3, 0, 0, false, "N5ZT3", "ZT3"},
    {19, 5, 0, 3, 0, 0, false, "N5S3", "S3"},
    {21, 5, 0, 3, 0, 0, false, "N5FS3", "FS3"},
    {26, 5, 12, 255, 255, 0, false, "N5I12A*", "I12A*"},
    {26, 5, 12, 4, 255, 0, false, "N5I12A4S*", "I12A4S*"},
    {26, 5, 12, 4, 3, 0, false, "N5I12A4S3", "I12A4S3"},
    {26, 5, 12, 255, 3, 0, false, "N5I12A*S3", "I12A*S3"},
    {31, 5, 0, 0, 0, 2, true, "S2N5", ""},
    {32, 5, 3, 4, 0, 0, false, "N5A3S4", ""},
    {33, 5, 0, 0, 0, 0, false, "N5", ""},
    {34, 5, 0, 0, 0, 7, true, "S7N5", ""},
    {1, -5, -2, -17, 0, -3, true, "S-3N-5L-2D-17", "L-2D-17"},
    {20, 5, 1, 1, 0, 0, false, "", ""},
    {22, 5, 1, 1, 0, 0, false, "", ""},
    {100, 5, 1, 1, 0, 0, false, "", ""},
};

TEST(AddressFormat, LongAndShortForms) {
  UTILITY utility;
  for (const auto& c : kFormatCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " expecting " << c.longForm);
    EXPECT_EQ(utility.ConvertAddressToString(c.type, c.node, c.addr1, c.addr2, c.addr3, c.system, c.withSystem),
              c.longForm);
    EXPECT_EQ(utility.ConvertAddressToShortString(c.type, c.addr1, c.addr2, c.addr3), c.shortForm);
  }
}

TEST(AddressFormat, UnknownTypesWriteTheirDebugLine) {
  DebugCapture capture;
  UTILITY utility;
  EXPECT_EQ(utility.ConvertAddressToString(22, 5, 1, 2, 0, false), "");
  EXPECT_EQ(utility.ConvertAddressToShortString(31, 1, 2, 3), "");
  EXPECT_EQ(utility.ConvertAddressToShortString(33, 1, 2, 3), "");  // empty, but a known type
  EXPECT_EQ(capture.lines, (std::vector<std::string>{
                               "Unknown device type 22 in ConvertAddressToString",
                               "Unknown device type 31 in ConvertAddressToShortString. Addr1: 1, Addr2: 2, Addr3: 3"}));
}

struct ParseCase {
  const char* text;
  int32_t type, node, addr1, addr2, addr3, system;
};

const ParseCase kParseCases[] = {
    {"N5L2D17", 1, 5, 2, 17, 0, 0},
    {"N5L2M17", 2, 5, 2, 17, 0, 0},
    {"N5L2D17xyz", 1, 5, 2, 17, 0, 0},  // text after the last number is ignored
    {"N5", 31, 5, 0, 0, 0, 0},
    {"N5L2", 31, 5, 2, 0, 0, 0},
    {"S2N5", 19, 5, 0, 2, 0, 0},  // a lone S number is an S address, not a system
    {"S2N5Z3", 3, 5, 0, 3, 0, 2},
    {"S2N5S3", 19, 5, 0, 3, 0, 2},
    {"N5Z120", 3, 5, 0, 120, 0, 0},
    {"N5ZC3", 16, 5, 0, 3, 0, 0},
    {"N5ZF3", 4, 5, 0, 3, 0, 0},
    {"N5ZL3", 17, 5, 0, 3, 0, 0},
    {"N5ZR3", 5, 5, 0, 3, 0, 0},
    {"N5ZT3", 18, 5, 0, 3, 0, 0},
    {"N5A3P7", 6, 5, 3, 7, 0, 0},
    {"N5A3", 6, 5, 3, 0, 0, 0},
    {"N5B2", 7, 5, 0, 2, 0, 0},
    {"N5P1.2", 8, 5, 1, 2, 0, 0},
    {"N5P1x2", 8, 5, 1, 2, 0, 0},  // any separator
    {"N5T4", 9, 5, 0, 4, 0, 0},
    {"N5FS3", 21, 5, 0, 3, 0, 0},
    {"N5I12A*", 26, 5, 12, 255, 255, 0},
    {"N5I12A4", 26, 5, 12, 4, 255, 0},
    {"N5I12A4S*", 26, 5, 12, 4, 255, 0},
    {"N5I12A*S3", 26, 5, 12, 255, 3, 0},
    {"N1234567D1", 1, 1234567, 0, 1, 0, 0},
    // Malformed texts.
    {"", 100, 0, 0, 0, 0, 0},
    {"N5X", 100, 5, 0, 0, 0, 0},
    {"N5I12B", 100, 5, 12, 0, 0, 0},
    {"N5I12A4X", 100, 5, 12, 4, 0, 0},
    {"N5D", 100, 5, 0, -1, 0, 0},
    {"NL", 100, -1, -1, 0, 0, 0},
    {"N", 100, -1, 0, 0, 0, 0},
    {"N5l2d17", 100, 5, 0, 0, 0, 0},
    {"N5Z", 100, 5, 0, 0, 0, 0},
    {"N5ZX3", 100, 5, 0, 0, 0, 0},
    {"N5F3", 100, 5, 0, 0, 0, 0},
    {"N5P1", 100, 5, 1, 0, 0, 0},           // ends before the separator
    {"N5P1.", 100, 5, 1, -1, 0, 0},
    {"N12345678", 100, -1, 0, 0, 0, 0},     // more than seven digits
    {"ND5", 100, -1, 0, 5, 0, 0},           // node number missing
    {"SN5L1D2", 100, 5, 1, 2, 0, -1},       // system number missing
    {"SN5", 100, 5, 0, 0, 0, 0},
};

TEST(AddressParse, Texts) {
  UTILITY utility;
  for (const auto& c : kParseCases) {
    SCOPED_TRACE(c.text);
    GENERIC_DATA address{};
    utility.ConvertStringToAddress(c.text, address);
    EXPECT_EQ(address.type, c.type);
    if (c.type == 100) continue;  // what a rejected text leaves in the numbers is no result
    EXPECT_EQ(address.node, c.node);
    EXPECT_EQ(address.addr1, c.addr1);
    EXPECT_EQ(address.addr2, c.addr2);
    EXPECT_EQ(address.addr3, c.addr3);
    EXPECT_EQ(address.system, c.system);
  }
}

TEST(AddressParse, NullTextIsInvalidAndFieldsNotNamedKeepTheirValues) {
  UTILITY utility;
  GENERIC_DATA address{};
  address.type = DEVICE_ZONE;
  utility.ConvertStringToAddress(nullptr, address);
  EXPECT_EQ(address.type, DEVICE_INVALID);

  address.addr2 = 42;
  address.addr3 = -1;  // a caller's value, not a missing number
  address.system = 9;
  address.reserved1[0] = 77;
  utility.ConvertStringToAddress("N5A3", address);
  EXPECT_EQ(address.type, DEVICE_ANNUNCIATOR);
  EXPECT_EQ(address.addr2, 42);
  EXPECT_EQ(address.addr3, -1);
  EXPECT_EQ(address.system, 9);
  EXPECT_EQ(address.reserved1[0], 77);
}

TEST(AddressParse, NumberParseStopsAtSevenDigits) {
  UTILITY utility;
  struct Case {
    const char* text;
    int32_t value;
    int32_t consumed;
  } cases[] = {{"0", 0, 1}, {"17D", 17, 2}, {"1234567", 1234567, 7}, {"12345678", -1, 0}, {"x1", -1, 0}, {"", -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const char* cursor = c.text;
    EXPECT_EQ(utility.NumberParse(cursor), c.value);
    EXPECT_EQ(cursor - c.text, c.consumed);
  }
}

// Every type the parser knows reads back what the long form wrote.
TEST(AddressParse, ReadsBackTheLongForm) {
  struct Address {
    int32_t type, node, addr1, addr2, addr3, system;
  } addresses[] = {{1, 5, 2, 17, 0, 3},  {2, 240, 10, 159, 0, 0}, {3, 1, 0, 240, 0, 0}, {4, 5, 0, 3, 0, 1},
                   {5, 5, 0, 3, 0, 0},   {6, 5, 32, 64, 0, 0},    {6, 5, 3, 0, 0, 0},   {7, 5, 0, 4, 0, 0},
                   {8, 5, 1, 2, 0, 0},   {9, 5, 0, 4, 0, 0},      {16, 5, 0, 3, 0, 0},  {17, 5, 0, 3, 0, 0},
                   {18, 5, 0, 3, 0, 0},  {19, 5, 0, 3, 0, 4},     {21, 5, 0, 3, 0, 0},  {26, 5, 300, 255, 255, 0},
                   {26, 5, 1, 4, 2, 0},  {26, 5, 1, 255, 4, 0},   {31, 5, 0, 0, 0, 0}};
  for (const auto& a : addresses) {
    for (const int32_t withSystem : {0, 1}) {
      if (a.type == DEVICE_NODE && withSystem) continue;  // S{s}N{n} reads as an S address
      char text[ADDRESS_TEXT_SIZE];
      ConvertAddressToStringEx(text, a.type, a.node, a.addr1, a.addr2, a.addr3, a.system, withSystem);
      SCOPED_TRACE(text);
      int16_t values[5];
      int32_t system = -7;
      ConvertStringToAddress(text, values, &system);
      EXPECT_EQ(values[0], a.type);
      EXPECT_EQ(values[1], a.node);
      EXPECT_EQ(values[2], a.addr1);
      EXPECT_EQ(values[3], a.addr2);
      EXPECT_EQ(values[4], a.addr3);
      EXPECT_EQ(system, withSystem ? a.system : 0);
    }
  }
}

TEST(AddressEntries, TakeSixteenBitValuesAndStayWithinTheirRoom) {
  char text[ADDRESS_TEXT_SIZE + 8];
  ConvertAddressToString(text, 0x10001, 0x10005, 2, 0xFFFF, 70000, 0x10000);  // flag's low 16 bits are 0
  EXPECT_STREQ(text, "N5L2D-1");
  ConvertAddressToString(text, 1, 5, 2, 17, 70000, 1);
  EXPECT_STREQ(text, "S70000N5L2D17");
  ConvertAddressToShortString(text, 2, 3, 0x1FFFF);
  EXPECT_STREQ(text, "L3M-1");

  // The longest text there is.
  std::memset(text, 'x', sizeof text);
  ConvertAddressToStringEx(text, 26, -32768, -32768, -32768, -32768, INT32_MIN, 1);
  EXPECT_STREQ(text, "S-2147483648N-32768I-32768A-32768S-32768");
  for (size_t i = ADDRESS_TEXT_SIZE; i < sizeof text; ++i) EXPECT_EQ(text[i], 'x') << "wrote past the room at " << i;

  ConvertAddressToString(nullptr, 1, 5, 2, 17, 0, 0);  // no buffer: nothing happens
  ConvertAddressToShortString(nullptr, 1, 2, 17);
}

TEST(AddressEntries, ParseIntoAZeroedRecord) {
  int16_t values[5] = {9, 9, 9, 9, 9};
  int32_t system = 9;
  ConvertStringToAddress("N5A3", values, &system);
  EXPECT_EQ(std::vector<int16_t>(values, values + 5), (std::vector<int16_t>{6, 5, 3, 0, 0}));
  EXPECT_EQ(system, 0);

  ConvertStringToAddress(nullptr, values, &system);
  EXPECT_EQ(values[0], 100);
  ConvertStringToAddress("N5", nullptr, nullptr);
}
}  // namespace
