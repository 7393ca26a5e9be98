#pragma once
#include <array>
#include <cstdint>

#include "image_bytes.h"

// The zones' CCBE equations while the two zone loads of a download build them: the records
// made so far and where their entries start. The image owns it from the first zone load
// until the second writes the area into the image.
class CCBE_AREA_BUILDER {
public:
  static constexpr uint16_t kBaseAddress = 0x8100;  // panel address of the area's first byte
  static constexpr uint16_t kDataSize = 32000;
  static constexpr uint16_t kMaxEntries = 512;

  // Results of Add.
  static constexpr int32_t kAdded = 0;
  static constexpr int32_t kBadZone = 1;
  static constexpr int32_t kBadNode = 2;
  static constexpr int32_t kFull = 4;

  // An area without entries: the start record alone.
  CCBE_AREA_BUILDER();

  // Adds the equation of (node, zone) and a placeholder for every zone it names that has no
  // entry yet; a zone that already has its equation is left as it is. kFull, with nothing
  // changed, when its records or index slots would not fit. Throws ERR_OBJ for a text that
  // the CCBE parser refuses.
  int32_t Add(uint8_t node, uint8_t zone, const char* text);

  // Writes the index, the count and the records into the image's CCBE area, then its
  // checksum and the byte that marks the area as written.
  void WriteInto(const qx7391::ImageBytes& image) const;

  int32_t entryCount = 0;
  uint16_t usedLength = 0;
  uint16_t lastEntry = 0;  // offset of the record made last
  std::array<uint16_t, kMaxEntries> entryOffsets{};
  std::array<uint8_t, kDataSize> area{};

private:
  // The index slot of the zone's entry or placeholder; -1 when it has neither.
  int32_t FindSlot(uint8_t node, uint8_t zone) const;
  // Appends one record (key bytes and binary) behind the last one and moves the free tail.
  uint16_t AppendRecord(uint8_t node, uint8_t zone, const uint8_t* binary, uint8_t length, bool equation);
  // Takes a placeholder out of the chain; its bytes stay as unused space.
  void Unlink(uint16_t offset);
  void SortIndex();
  uint16_t Word(uint32_t offset) const;
  void PutWord(uint32_t offset, uint16_t value);
};
