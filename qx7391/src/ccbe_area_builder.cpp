// The CCBE area as the panel keeps it: a chain of records in the data area, each entry
// holding one zone's CCBE binary (or standing in, as a placeholder, for a zone that another
// equation names), a free tail record behind the last one, and an index of the entries'
// addresses sorted by node and zone.
#include "ccbe_area_builder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ccbe_equation.h"

namespace {

// Record bytes: kind, size, next record, previous record, two zero bytes, then the entry's
// key (0x84, node, zone), its kind (1 equation, 0 placeholder), a zero byte, and for an
// equation its length and binary.
constexpr uint32_t kKind = 0;
constexpr uint32_t kSize = 1;
constexpr uint32_t kNext = 3;
constexpr uint32_t kPrevious = 5;
constexpr uint32_t kKey = 9;
constexpr uint32_t kNode = 10;
constexpr uint32_t kZone = 11;
constexpr uint32_t kHasEquation = 12;
constexpr uint32_t kLength = 14;
constexpr uint32_t kBinary = 15;

constexpr uint32_t kPlaceholderSize = 14;
constexpr uint32_t kTailSize = 9;
constexpr uint8_t kFirstEntry = 5;
constexpr uint8_t kLaterEntry = 4;
constexpr uint8_t kTail = 2;
constexpr uint8_t kReference = 0x84;
constexpr uint32_t kFewestFreeBytes = 100;
constexpr uint8_t kHighestZone = 240;

// Where the area lies in memory type 2.
constexpr uint16_t kIndexAddress = 0x7D00;
constexpr uint16_t kCountAddress = 0x0102;
constexpr uint16_t kChecksumAddress = 0x0109;
constexpr uint16_t kWrittenAddress = 0x010A;
constexpr uint8_t kWritten = 0xCC;
constexpr uint32_t kSummedBytes = 0x8100;  // from the index to the end of the data area

constexpr uint8_t kStartRecord[kTailSize] = {0x03, 0x7C, 0xFE, 0x81, 0x00, 0x81, 0x00, 0x00, 0x00};

struct ZoneKey {
  uint8_t node;
  uint8_t zone;
  friend bool operator==(const ZoneKey&, const ZoneKey&) = default;
};

// The node-zone references of a CCBE binary, in order, each once. Only a reference carries
// operand bytes, so a walk from the start byte tells them from the group codes.
std::vector<ZoneKey> References(const uint8_t* binary, int32_t length) {
  std::vector<ZoneKey> references;
  for (int32_t i = 1; i < length; ++i) {
    if (binary[i] != kReference || i + 2 >= length) continue;
    const ZoneKey key{binary[i + 1], binary[i + 2]};
    if (std::find(references.begin(), references.end(), key) == references.end()) references.push_back(key);
    i += 2;
  }
  return references;
}

}  // namespace

CCBE_AREA_BUILDER::CCBE_AREA_BUILDER() { std::memcpy(area.data(), kStartRecord, sizeof kStartRecord); }

uint16_t CCBE_AREA_BUILDER::Word(uint32_t offset) const {
  return static_cast<uint16_t>(area[offset] << 8 | area[offset + 1]);
}

void CCBE_AREA_BUILDER::PutWord(uint32_t offset, uint16_t value) {
  area[offset] = static_cast<uint8_t>(value >> 8);
  area[offset + 1] = static_cast<uint8_t>(value);
}

int32_t CCBE_AREA_BUILDER::FindSlot(uint8_t node, uint8_t zone) const {
  for (int32_t slot = 0; slot < entryCount; ++slot) {
    const uint16_t offset = entryOffsets[slot];
    if (area[offset + kNode] == node && area[offset + kZone] == zone) return slot;
  }
  return -1;
}

uint16_t CCBE_AREA_BUILDER::AppendRecord(uint8_t node, uint8_t zone, const uint8_t* binary, uint8_t length,
                                         bool equation) {
  const uint16_t offset = usedLength;
  const uint32_t size = equation ? kBinary + length : kPlaceholderSize;
  const auto tail = static_cast<uint16_t>(offset + size);
  std::memset(area.data() + offset, 0, size);
  area[offset + kKind] = offset == 0 ? kFirstEntry : kLaterEntry;
  PutWord(offset + kSize, static_cast<uint16_t>(size));
  PutWord(offset + kNext, static_cast<uint16_t>(kBaseAddress + tail));
  PutWord(offset + kPrevious, static_cast<uint16_t>(kBaseAddress + lastEntry));
  area[offset + kKey] = kReference;
  area[offset + kNode] = node;
  area[offset + kZone] = zone;
  if (equation) {
    area[offset + kHasEquation] = 1;
    area[offset + kLength] = length;
    std::memcpy(area.data() + offset + kBinary, binary, length);
  }

  lastEntry = offset;
  usedLength = tail;
  std::memset(area.data() + tail, 0, kTailSize);
  area[tail + kKind] = kTail;
  PutWord(tail + kSize, static_cast<uint16_t>(kDataSize - tail));
  PutWord(tail + kNext, kBaseAddress);
  PutWord(tail + kPrevious, static_cast<uint16_t>(kBaseAddress + offset));
  // The chain is a ring: the first record's previous link names the tail.
  PutWord(kPrevious, static_cast<uint16_t>(kBaseAddress + tail));
  return offset;
}

void CCBE_AREA_BUILDER::Unlink(uint16_t offset) {
  const uint16_t next = Word(offset + kNext);
  const uint16_t previous = Word(offset + kPrevious);
  std::memset(area.data() + offset + kKey, 0, kLength - kKey);
  PutWord(static_cast<uint32_t>(previous - kBaseAddress) + kNext, next);
  PutWord(static_cast<uint32_t>(next - kBaseAddress) + kPrevious, previous);
  lastEntry = static_cast<uint16_t>(Word(usedLength + kPrevious) - kBaseAddress);
}

void CCBE_AREA_BUILDER::SortIndex() {
  const auto key = [this](uint16_t offset) { return area[offset + kNode] << 8 | area[offset + kZone]; };
  std::stable_sort(entryOffsets.begin(), entryOffsets.begin() + entryCount,
                   [&](uint16_t a, uint16_t b) { return key(a) < key(b); });
}

int32_t CCBE_AREA_BUILDER::Add(uint8_t node, uint8_t zone, const char* text) {
  if (static_cast<uint32_t>(kDataSize - usedLength) < kFewestFreeBytes) return kFull;
  if (node == 0) return kBadNode;
  if (zone == 0 || zone > kHighestZone) return kBadZone;

  const int32_t slot = FindSlot(node, zone);
  if (slot >= 0 && area[entryOffsets[slot] + kHasEquation] != 0) return kAdded;

  CCBE_EQUATION parser;
  const binResult parsed = parser.ParseASCIIEquation(text);
  const uint8_t length = static_cast<uint8_t>(parsed.length);  // the parser keeps it within 252
  std::vector<ZoneKey> placeholders;
  for (const ZoneKey& reference : References(parsed.data, parsed.length)) {
    if (reference != ZoneKey{node, zone} && FindSlot(reference.node, reference.zone) < 0) {
      placeholders.push_back(reference);
    }
  }

  // Everything the equation needs must fit before anything is written: its record, its
  // placeholders and the tail behind them, and an index slot for each new entry.
  const uint32_t newSlots = (slot < 0 ? 1u : 0u) + static_cast<uint32_t>(placeholders.size());
  const uint32_t newBytes = kBinary + length + kPlaceholderSize * placeholders.size() + kTailSize;
  if (static_cast<uint32_t>(entryCount) + newSlots > kMaxEntries || usedLength + newBytes > kDataSize) return kFull;

  if (slot >= 0) Unlink(entryOffsets[slot]);
  const uint16_t offset = AppendRecord(node, zone, parsed.data, length, true);
  entryOffsets[slot >= 0 ? slot : entryCount++] = offset;
  for (const ZoneKey& reference : placeholders) {
    entryOffsets[entryCount++] = AppendRecord(reference.node, reference.zone, nullptr, 0, false);
  }
  SortIndex();
  return kAdded;
}

void CCBE_AREA_BUILDER::WriteInto(const qx7391::ImageBytes& image) const {
  for (int32_t slot = 0; slot < entryCount; ++slot) {
    const auto address = static_cast<uint16_t>(kBaseAddress + entryOffsets[slot] + kKey);
    const auto at = static_cast<uint16_t>(kIndexAddress + 2 * slot);
    image.Put(2, 1, at, static_cast<uint8_t>(address >> 8));
    image.Put(2, 1, static_cast<uint16_t>(at + 1), static_cast<uint8_t>(address));
  }
  image.Put(2, 1, kCountAddress, static_cast<uint8_t>(entryCount >> 8));
  image.Put(2, 1, kCountAddress + 1, static_cast<uint8_t>(entryCount));
  image.Copy(2, 1, kBaseAddress, area.data(), usedLength + kTailSize);

  uint8_t sum = 0;
  if (const uint8_t* summed = image.Span(2, 1, kIndexAddress, kSummedBytes)) {
    for (uint32_t i = 0; i < kSummedBytes; ++i) sum = static_cast<uint8_t>(sum + summed[i]);
  }
  image.Put(2, 1, kChecksumAddress, sum);
  image.Put(2, 1, kWrittenAddress, kWritten);
}
