// The CCBE area: built by the zone loads of a download, read back by the zone saves of an
// upload from whatever the panel sent.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_image.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ccbe_area_builder.h"
#include "ccbe_equation.h"
#include "image_io_fixture.h"

namespace {

std::vector<uint8_t> Hex(const std::string& hex) {
  std::istringstream in(hex);
  std::vector<uint8_t> bytes;
  for (unsigned value = 0; in >> std::hex >> value;) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

struct Link {
  uint8_t node, zone, hasEquation;
  friend bool operator==(const Link&, const Link&) = default;
};
std::ostream& operator<<(std::ostream& out, const Link& l) {
  return out << "(" << int(l.node) << ", " << int(l.zone) << (l.hasEquation ? ")" : " placeholder)");
}

uint16_t Word(const CCBE_AREA_BUILDER& b, uint32_t offset) { return static_cast<uint16_t>(b.area[offset] << 8 | b.area[offset + 1]); }

// The records in chain order from the first, checking every link both ways on the way: each
// record's previous link names the one before it, the first's names the free tail, and the
// tail sits at the used length, naming the last record made.
std::vector<Link> Chain(const CCBE_AREA_BUILDER& b) {
  std::vector<Link> links;
  uint32_t offset = 0;
  uint32_t previous = b.usedLength;
  while (offset != b.usedLength) {
    EXPECT_EQ(Word(b, offset + 5), 0x8100 + previous) << "previous link of the record at " << offset;
    links.push_back({b.area[offset + 10], b.area[offset + 11], b.area[offset + 12]});
    previous = offset;
    offset = Word(b, offset + 3) - 0x8100u;
    if (links.size() > 600) {
      ADD_FAILURE() << "the chain does not end";
      break;
    }
  }
  EXPECT_EQ(b.area[b.usedLength], 2);
  EXPECT_EQ(Word(b, b.usedLength + 1u), 32000 - b.usedLength);
  EXPECT_EQ(Word(b, b.usedLength + 3u), 0x8100);
  EXPECT_EQ(Word(b, b.usedLength + 5u), 0x8100 + previous);
  EXPECT_EQ(b.lastEntry, previous);
  return links;
}

// The index in slot order.
std::vector<std::pair<int, int>> Index(const CCBE_AREA_BUILDER& b) {
  std::vector<std::pair<int, int>> keys;
  for (int32_t slot = 0; slot < b.entryCount; ++slot) {
    keys.emplace_back(b.area[b.entryOffsets[slot] + 10], b.area[b.entryOffsets[slot] + 11]);
  }
  return keys;
}

class CcbeArea : public ImageIoTest {
protected:
  std::vector<uint8_t> Bytes(uint16_t address, uint32_t count) const {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i) bytes.push_back(image_->Byte(2, 1, static_cast<uint16_t>(address + i)));
    return bytes;
  }
  uint8_t Sum() const {
    uint8_t sum = 0;
    for (uint32_t a = 0x7D00; a < 0xFE00; ++a) sum = static_cast<uint8_t>(sum + image_->Byte(2, 1, static_cast<uint16_t>(a)));
    return sum;
  }
  static QX7391_ZONE_DATA Zone(uint8_t node, int32_t zone, bool forward, const char* ccbe) {
    QX7391_ZONE_DATA z;
    z.node = node;
    z.addr2 = zone;
    z.pointType = DEVICE_ZONE;
    z.forwardActivated = forward ? 1 : 0;
    std::strcpy(z.cbe, forward ? "()" : "OR()");
    std::strcpy(z.ccbe, ccbe);
    return z;
  }
  // Both zone loads of a node whose zones are given.
  XLDR_ERR LoadZones(uint8_t node, const std::vector<QX7391_ZONE_DATA>& zones, const QX7391_SYSTEM_DATA& panel = {}) {
    const std::string path = FreshDatabase("zones.mdb");
    EXPECT_EQ(WriteZoneToDatabase(zones.data(), static_cast<uint16_t>(zones.size()), path.c_str()), LEDGERIO_MGR_SUCCESS);
    NewImage(node, KELVA_NODE_QX7391, panel);
    const XLDR_ERR first = image_->LoadZoneInfoIntoBuffer(1, path.c_str());
    const XLDR_ERR second = image_->LoadZoneInfoIntoBuffer(0, path.c_str());
    fs::remove(path);
    return first != XLDR_SUCCESS ? first : second;
  }
};

TEST_F(CcbeArea, TheLayoutsTwoEntryExample) {
  // Zone 5 of node 3 names zone 2 of node 7; zone 6's OR() and forward zone 7's equation make
  // no entry.
  ASSERT_EQ(LoadZones(3, {Zone(3, 5, false, "OR(N7Z2)"), Zone(3, 6, false, "OR()"), Zone(3, 7, true, "OR(N1Z1)")}),
            XLDR_SUCCESS);
  EXPECT_EQ(Bytes(0x8100, 44), Hex("05 00 15 81 15 81 23 00 00 84 03 05 01 00 06 01 04 84 07 02 03 "
                                   "04 00 0E 81 23 81 00 00 00 84 07 02 00 00 "
                                   "02 7C DD 81 00 81 15 00 00"));
  EXPECT_EQ(Bytes(0x7D00, 6), Hex("81 09 81 1E 00 00"));
  EXPECT_EQ(Bytes(0x0102, 2), Hex("00 02"));
  EXPECT_EQ(image_->Byte(2, 1, 0x0109), Sum());
  EXPECT_EQ(image_->Byte(2, 1, 0x010A), 0xCC);
  EXPECT_EQ(image_->Builder(), nullptr);
}

TEST_F(CcbeArea, AnAreaWithoutEntriesHoldsTheStartRecord) {
  const std::vector<uint8_t> start = Hex("03 7C FE 81 00 81 00 00 00");
  QX7391_SYSTEM_DATA qb5512;
  qb5512.qb5512Installed = 1;
  struct Case {
    std::vector<QX7391_ZONE_DATA> zones;
    QX7391_SYSTEM_DATA panel;
  };
  const Case cases[] = {
      {{}, {}},
      {{Zone(3, 5, false, "OR()"), Zone(3, 6, false, "or()"), Zone(3, 7, false, ""), Zone(3, 8, true, "OR(N1Z1)")}, {}},
      {{Zone(3, 5, false, "OR(N7Z2)")}, qb5512},  // a panel with a QB 5512 keeps no CCBE area
  };
  for (const Case& c : cases) {
    ASSERT_EQ(LoadZones(3, c.zones, c.panel), XLDR_SUCCESS);
    EXPECT_EQ(Bytes(0x8100, 10), Hex("03 7C FE 81 00 81 00 00 00 00"));
    EXPECT_EQ(Bytes(0x0102, 2), Hex("00 00"));
    EXPECT_EQ(Bytes(0x7D00, 2), Hex("00 00"));
    EXPECT_EQ(image_->Byte(2, 1, 0x0109), 0x7F);
    EXPECT_EQ(image_->Byte(2, 1, 0x010A), 0xCC);
  }
}

TEST_F(CcbeArea, AnEquationTakesThePlaceOfItsPlaceholder) {
  CCBE_AREA_BUILDER b;
  ASSERT_EQ(b.Add(3, 5, "OR(N3Z7 N3Z9 N3Z7 N3Z5)"), 0);
  EXPECT_EQ(Chain(b), (std::vector<Link>{{3, 5, 1}, {3, 7, 0}, {3, 9, 0}}));
  ASSERT_EQ(b.Add(3, 7, "AND(N3Z5 N4Z1)"), 0);
  // The placeholder of (3, 7) is out of the chain, its key cleared; its slot now names the
  // equation, which follows the last record.
  EXPECT_EQ(Chain(b), (std::vector<Link>{{3, 5, 1}, {3, 9, 0}, {3, 7, 1}, {4, 1, 0}}));
  EXPECT_EQ(b.area[30 + 9], 0);
  EXPECT_EQ(b.area[30 + 11], 0);
  EXPECT_EQ(b.entryCount, 4);
  EXPECT_EQ(Index(b), (std::vector<std::pair<int, int>>{{3, 5}, {3, 7}, {3, 9}, {4, 1}}));
  EXPECT_EQ(b.area[0], 5);
  EXPECT_EQ(b.area[30], 4);

  // A zone that has its equation keeps it.
  const CCBE_AREA_BUILDER before = b;
  EXPECT_EQ(b.Add(3, 5, "OR(N8Z8)"), 0);
  EXPECT_EQ(b.area, before.area);
  EXPECT_EQ(b.entryCount, before.entryCount);
}

TEST_F(CcbeArea, RefusedAddsChangeNothing) {
  CCBE_AREA_BUILDER b;
  ASSERT_EQ(b.Add(3, 5, "OR(N7Z2)"), 0);
  const CCBE_AREA_BUILDER before = b;
  EXPECT_EQ(b.Add(0, 5, "OR(N7Z2)"), 2);
  EXPECT_EQ(b.Add(3, 0, "OR(N7Z2)"), 1);
  EXPECT_EQ(b.Add(3, 241, "OR(N7Z2)"), 1);
  EXPECT_THROW(b.Add(3, 6, "OR(N7Z2"), ERR_OBJ);
  EXPECT_EQ(b.area, before.area);
  EXPECT_EQ(b.entryCount, before.entryCount);
  EXPECT_EQ(b.usedLength, before.usedLength);
}

TEST_F(CcbeArea, TheDataAreaTakesOnlyWhatFitsWhole) {
  // Equations of 252 bytes: records of 267 bytes. After 119 of them 227 bytes are free: more
  // than the 100 that the first test asks for, but not room for 267 and the tail.
  std::string text = "OR(";
  for (int i = 0; i < 83; ++i) text += "N1Z1 ";
  text += ")";
  CCBE_AREA_BUILDER b;
  int32_t zone = 1;
  for (; zone <= 240; ++zone) {
    const CCBE_AREA_BUILDER before = b;
    const int32_t result = b.Add(1, static_cast<uint8_t>(zone), text.c_str());
    if (result != 0) {
      EXPECT_EQ(result, 4);
      EXPECT_EQ(b.area, before.area);
      EXPECT_EQ(b.entryCount, before.entryCount);
      break;
    }
    ASSERT_LE(b.usedLength + 9, 32000);
  }
  EXPECT_EQ(zone, 120);
  EXPECT_EQ(32000 - b.usedLength, 227);
  EXPECT_EQ(Chain(b).size(), 119u);

  // Below 100 free bytes nothing is taken, even what would fit.
  CCBE_AREA_BUILDER small;
  small.usedLength = 31901;
  EXPECT_EQ(small.Add(1, 1, "OR()"), 4);
}

TEST_F(CcbeArea, TheIndexTakesAtMost512Entries) {
  // Each equation names 80 zones of a node of its own: 81 index slots.
  CCBE_AREA_BUILDER b;
  uint8_t zone = 1;
  for (; zone <= 10; ++zone) {
    std::string text = "OR(";
    for (int z = 1; z <= 80; ++z) text += "N" + std::to_string(zone + 1) + "Z" + std::to_string(z) + " ";
    text += ")";
    const int32_t before = b.entryCount;
    const int32_t result = b.Add(1, zone, text.c_str());
    if (result != 0) {
      EXPECT_EQ(result, 4);
      EXPECT_EQ(b.entryCount, before);
      break;
    }
  }
  EXPECT_EQ(zone, 7);
  EXPECT_EQ(b.entryCount, 486);
  EXPECT_EQ(b.Add(1, 100, "OR(N2Z1)"), 0);  // one slot more still fits
  EXPECT_EQ(b.entryCount, 487);
}

TEST_F(CcbeArea, AnEquationTheParserRefusesFailsTheZoneLoadAndDropsTheArea) {
  const std::string path = FreshDatabase("zones.mdb");
  const std::vector<QX7391_ZONE_DATA> zones = {Zone(3, 5, false, "OR(N7Z2)"), Zone(3, 9, false, "OR(N7Z2 N1")};
  ASSERT_EQ(WriteZoneToDatabase(zones.data(), 2, path.c_str()), LEDGERIO_MGR_SUCCESS);
  NewImage(3, KELVA_NODE_QX7391);
  EXPECT_EQ(image_->LoadZoneInfoIntoBuffer(1, path.c_str()), XLDR_FAILURE);
  EXPECT_EQ(image_->Builder(), nullptr);
  EXPECT_EQ(lines_, std::vector<std::string>{"Err: CCBE of N3Z9 does not parse (2)."});
}

// An uploaded area, put together byte by byte as a panel might have sent it.
class UploadedCcbeArea : public CcbeArea {
protected:
  void SetUp() override {
    CcbeArea::SetUp();
    path_ = FreshDatabase("upload.mdb");
    NewImage(3, KELVA_NODE_QX7391);
    for (int32_t zone = 121; zone <= 128; ++zone) {
      image_->SetByte(3, 0, static_cast<uint16_t>(0xE500 + zone - 1), 0x20);  // present, reverse
      image_->SetByte(3, 0, static_cast<uint16_t>(0x0100 + 14 * (zone - 1)), 0xFC);
      image_->SetByte(3, 0, static_cast<uint16_t>(0x0100 + 14 * (zone - 1) + 1), 0xF9);
    }
  }
  void PutWord(uint16_t address, uint16_t value) {
    image_->SetByte(2, 1, address, static_cast<uint8_t>(value >> 8));
    image_->SetByte(2, 1, static_cast<uint16_t>(address + 1), static_cast<uint8_t>(value));
  }
  // An entry's key and binary at `address` (its byte 9), and its index slot.
  void PutEntry(int slot, uint16_t address, uint8_t zone, const std::vector<uint8_t>& binary, uint8_t length) {
    PutWord(static_cast<uint16_t>(0x7D00 + 2 * slot), address);
    const std::vector<uint8_t> head = {0x84, 3, zone, 1, 0, length};
    for (size_t i = 0; i < head.size(); ++i) image_->SetByte(2, 1, static_cast<uint16_t>(address + i), head[i]);
    for (size_t i = 0; i < binary.size(); ++i) image_->SetByte(2, 1, static_cast<uint16_t>(address + 6 + i), binary[i]);
  }
  std::vector<std::string> SavedCcbe() {
    std::vector<std::string> texts;
    for (const Value& v : Column(path_, "SELECT [CCBE] FROM [QX7391 Device Data] WHERE [Type] = 3 ORDER BY [Device ID]")) {
      texts.push_back(v.AsTextOr("<null>"));
    }
    return texts;
  }
  std::string path_;
};

TEST_F(UploadedCcbeArea, CountAddressesAndLengthsAreNotTrusted) {
  PutWord(0x0102, 0x0300);                                           // more than the index holds
  PutEntry(0, 0x8109, 121, Hex("01 04 84 01 05 03"), 6);              // OR(N1Z5)
  PutEntry(1, 0x0010, 122, {}, 6);                                    // not in the data area
  PutEntry(2, 0xFDF0, 123, Hex("01 04 03"), 200);                     // its binary runs past the end
  PutEntry(3, 0x8200, 124, Hex("02 04 03"), 3);                       // does not decode
  PutEntry(4, 0x8300, 125, Hex("01 05 03"), 3);                       // AND(): kept whole
  PutEntry(5, 0x8400, 126, Hex("01 04 84 01 05 03 EE EE"), 6);        // the length decides
  PutEntry(6, 0xFDFC, 127, {}, 0);                                    // key bytes past the end
  std::vector<uint8_t> tenReferences = Hex("01 04");                  // more text than the record holds
  for (int i = 0; i < 10; ++i) tenReferences.insert(tenReferences.end(), {0x84, 249, 240});
  tenReferences.push_back(0x03);
  PutEntry(7, 0x8500, 128, tenReferences, static_cast<uint8_t>(tenReferences.size()));
  for (int slot = 8; slot < 512; ++slot) PutWord(static_cast<uint16_t>(0x7D00 + 2 * slot), 0x8109);

  EXPECT_EQ(image_->SaveZoneInfoToMdb(0, path_.c_str()), XLDR_FAILURE);
  std::string cut = "OR(";
  for (int i = 0; i < 10; ++i) cut += "N249Z240 ";
  cut.resize(80);  // what the record's field holds
  EXPECT_EQ(SavedCcbe(), (std::vector<std::string>{"OR(N1Z5)", "()", "()", "()", "AND()", "OR(N1Z5)", "()", cut}));
  EXPECT_EQ(lines_, (std::vector<std::string>{"Err: bad CCBE for N3Z124 (99).",
                                              "Err: CCBE of N3Z128 is too long; saved cut."}));

  lines_.clear();
  EXPECT_EQ(image_->SaveZoneInfoToMdb(1, path_.c_str()), XLDR_FAILURE);  // the index is reported once, with the first half
  EXPECT_EQ(lines_, (std::vector<std::string>{"Err: CCBE index of N3 counts 768 entries; the first 512 are read.",
                                              "Err: CCBE index slot 1 of N3 names 0010h, outside the area.",
                                              "Err: CCBE index slot 2 of N3 names FDF0h, outside the area.",
                                              "Err: CCBE index slot 6 of N3 names FDFCh, outside the area."}));
}

}  // namespace
