// Point addresses to SCB index and back, and annunciator map words.
#include <gtest/gtest.h>

#include <vector>

#include <prolarch/qx7391/programming_support.h>

namespace {

struct ScbCase {
  int32_t type;
  int32_t addr1;
  int32_t addr2;
  uint8_t first;
  uint8_t second;
  int32_t decodedAddr1;  // what the index decodes to
  int32_t decodedAddr2;
};

TEST(ScbIndex, EncodesAndDecodesEveryKind) {
  const std::vector<ScbCase> cases = {
      {DEVICE_DETECTOR, 1, 1, 0x20, 0x00, 1, 1},      {DEVICE_DETECTOR, 10, 99, 0x29, 0x62, 10, 99},
      {DEVICE_MODULE, 1, 1, 0x20, 0x63, 1, 1},        {DEVICE_MODULE, 10, 99, 0x29, 0xC5, 10, 99},
      {DEVICE_ZONE, 0, 240, 0x10, 0xF0, 0, 240},      {DEVICE_ZONE, 0, 0, 0x10, 0x00, 0, 0},
      {DEVICE_ANNUNCIATOR, 1, 1, 0x40, 0x00, 1, 1},   {DEVICE_ANNUNCIATOR, 32, 64, 0x4F, 0xDF, 32, 64},
      {DEVICE_ANNUNCIATOR, 3, 6, 0x41, 0x42, 3, 6},   {DEVICE_ANNUNCIATOR, 5, 0, 0x40, 0x04, 5, 1},
      {DEVICE_ANNUNCIATOR, 5, -3, 0x40, 0x04, 5, 1},
  };
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  for (const ScbCase& c : cases) {
    uint8_t first = 0xAA, second = 0xAA;
    EXPECT_TRUE(support.AddressToSCBIndex(c.type, c.addr1, c.addr2, first, second)) << c.type << " " << c.addr1;
    EXPECT_EQ(first, c.first) << c.type << " " << c.addr1 << " " << c.addr2;
    EXPECT_EQ(second, c.second) << c.type << " " << c.addr1 << " " << c.addr2;
    int32_t addr1 = -1, addr2 = -1;
    deviceType type = DEVICE_INVALID;
    support.SCBIndexToAddress(first, second, addr1, addr2, type);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(addr1, c.decodedAddr1);
    EXPECT_EQ(addr2, c.decodedAddr2);
  }
}

TEST(ScbIndex, AnnunciatorZeroGivesZeroBytesThatKeepTheCallersType) {
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  uint8_t first = 0xAA, second = 0xAA;
  EXPECT_TRUE(support.AddressToSCBIndex(DEVICE_ANNUNCIATOR, 0, 0, first, second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  int32_t addr1 = -1, addr2 = -1;
  deviceType type = DEVICE_S;
  support.SCBIndexToAddress(first, second, addr1, addr2, type);
  EXPECT_EQ(addr1, 0);
  EXPECT_EQ(addr2, 0);
  EXPECT_EQ(type, DEVICE_S);
}

TEST(ScbIndex, DecodesTheKindsThatAreOnlyRead) {
  struct DecodeOnly {
    uint8_t first, second;
    deviceType type;
    int32_t addr2;
  };
  const std::vector<DecodeOnly> cases = {
      {0x30, 7, DEVICE_B, 7}, {0x80, 5, DEVICE_PANEL, 5}, {0x81, 5, DEVICE_ANNUNCIATOR, 5}, {0x50, 5, DEVICE_S, 0},
      {0xF0, 5, DEVICE_S, 0},
  };
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QZ1190);
  for (const DecodeOnly& c : cases) {
    int32_t addr1 = -1, addr2 = -1;
    deviceType type = DEVICE_S;
    support.SCBIndexToAddress(c.first, c.second, addr1, addr2, type);
    EXPECT_EQ(type, c.type) << int(c.first);
    EXPECT_EQ(addr1, 0) << int(c.first);
    EXPECT_EQ(addr2, c.addr2) << int(c.first);
  }
}

// Out-of-range numbers would land in another kind's nibble or another device's byte.
TEST(ScbIndex, RefusesAddressesOutsideTheLayout) {
  struct Bad {
    int32_t type, addr1, addr2;
  };
  const std::vector<Bad> cases = {
      {DEVICE_DETECTOR, 0, 1},     {DEVICE_DETECTOR, 11, 1},    {DEVICE_DETECTOR, 1, 100}, {DEVICE_MODULE, 1, 0},
      {DEVICE_MODULE, 17, 5},      {DEVICE_ZONE, 0, 256},       {DEVICE_ZONE, 0, -1},      {DEVICE_ANNUNCIATOR, 33, 1},
      {DEVICE_ANNUNCIATOR, 0, 5},  {DEVICE_ANNUNCIATOR, 1, 65}, {DEVICE_PANEL, 1, 1},      {DEVICE_B, 0, 3},
  };
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  for (const Bad& c : cases) {
    uint8_t first = 0xAA, second = 0xAA;
    EXPECT_FALSE(support.AddressToSCBIndex(c.type, c.addr1, c.addr2, first, second)) << c.type << " " << c.addr1;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
  }
}

TEST(AnnunciatorMap, WordsOfBothLayouts) {
  struct MapCase {
    int32_t nodeType;
    uint8_t annunciator, point;
    uint16_t word;
  };
  const std::vector<MapCase> cases = {
      {3, 1, 1, 0x2000},  {4, 1, 1, 0x4000}, {3, 32, 64, 0x27FF}, {4, 32, 64, 0x47FF}, {3, 2, 3, 0x2042},
      {3, 0, 1, 0},       {3, 33, 1, 0},     {3, 1, 0, 0},        {4, 1, 65, 0},       {5, 1, 1, 0},
      {0, 1, 1, 0},
  };
  for (const MapCase& c : cases) {
    QX7391_PROGRAMMING_SUPPORT support(static_cast<KELVA_NODE>(c.nodeType));
    const uint8_t pair[2] = {c.annunciator, c.point};
    uint16_t word = support.AnnunciatorToAnnunMap(pair);
    EXPECT_EQ(word, c.word) << c.nodeType << " " << int(c.annunciator) << " " << int(c.point);
    if (word == 0) continue;
    uint8_t back[2] = {0xAA, 0xAA};
    support.AnnunMapToAnnunciator(word, back);
    EXPECT_EQ(back[0], c.annunciator);
    EXPECT_EQ(back[1], c.point);
  }
}

// A word decodes only with the layout it was made with; any other word names no point.
TEST(AnnunciatorMap, WordsOutsideTheLayoutNameNoPoint) {
  struct Outside {
    int32_t nodeType;
    uint16_t word;
  };
  const std::vector<Outside> cases = {{3, 0}, {3, 0x4000}, {4, 0x2000}, {3, 0x1FFF}, {3, 0x2800},
                                      {4, 0x4800}, {4, 0xFFFF}, {7, 0x2000}};
  for (const Outside& c : cases) {
    QX7391_PROGRAMMING_SUPPORT support(static_cast<KELVA_NODE>(c.nodeType));
    uint8_t pair[2] = {0xAA, 0xAA};
    support.AnnunMapToAnnunciator(c.word, pair);
    EXPECT_EQ(pair[0], 0) << c.nodeType << " " << c.word;
    EXPECT_EQ(pair[1], 0) << c.nodeType << " " << c.word;
  }
}

}  // namespace
