#pragma once
#include <array>
#include <cstdint>

// The zones' CCBE equations while the two zone loads of a download build them: the records
// made so far and where their entries start. The image owns it from the first zone load
// until the second writes the area into the image.
class CCBE_AREA_BUILDER {
public:
  static constexpr uint16_t kBaseAddress = 0x8100;  // panel address of the area's first byte
  static constexpr uint16_t kDataSize = 32000;
  static constexpr uint16_t kMaxEntries = 512;

  int32_t entryCount = 0;
  uint16_t usedLength = 0;
  uint16_t lastEntry = 0;  // offset of the record made last
  std::array<uint16_t, kMaxEntries> entryOffsets{};
  std::array<uint8_t, kDataSize> area{};
};
