#pragma once
#include <cstdint>
#include <cstring>

#include <prolarch/device_type.h>
#include <prolarch/qx7391/programming_support.h>

#include "image_bytes.h"
#include "nonvol_layout.h"

// The image tables of one kind of point (detectors, modules or zones) and the way the loaders
// and savers read and write an entry of them. Every access names the entry's index, and an
// index beyond its table touches nothing.
namespace qx7391 {

struct PointTables {
  const ImageTable* cbe;
  const ImageTable* flags1;
  const ImageTable* flags2;  // null for zones
  const ImageTable* typeIds;
  const ImageTable* annunMaps;
  const ImageTable* labels;
  const ImageTable* firstZones;
};

inline PointTables PointTablesOf(const NonvolLayout& layout, deviceType type) {
  switch (type) {
    case DEVICE_DETECTOR:
      return {&layout.detectorCbe,     &layout.detectorFlags1,    &layout.detectorFlags2,    &layout.detectorTypeIds,
              &layout.detectorAnnunMaps, &layout.detectorLabels, &layout.detectorFirstZones};
    case DEVICE_MODULE:
      return {&layout.moduleCbe,     &layout.moduleFlags1,    &layout.moduleFlags2,    &layout.moduleTypeIds,
              &layout.moduleAnnunMaps, &layout.moduleLabels, &layout.moduleFirstZones};
    default:  // zones
      return {&layout.zoneCbe,     &layout.zoneFlags,  nullptr, &layout.zoneTypeIds,
              &layout.zoneAnnunMaps, &layout.zoneLabels, &layout.zoneFirstZones};
  }
}

// The index of a point in its kind's tables: 99 per loop, loop 1 first.
inline uint32_t PointIndex(uint32_t loop, uint32_t device) { return (loop - 1) * kDevicesPerLoop + (device - 1); }

// The entry's bytes in the image, or null for an index beyond the table.
inline uint8_t* TableEntry(const ImageBytes& image, const ImageTable& table, uint32_t index) {
  if (index >= table.entries) return nullptr;
  return image.Span(table.memoryType, table.bank, static_cast<uint16_t>(table.Offset(index)), table.entrySize);
}

inline uint8_t GetByte(const ImageBytes& image, const ImageTable& table, uint32_t index) {
  const uint8_t* entry = TableEntry(image, table, index);
  return entry != nullptr ? entry[0] : 0;
}

inline void PutByte(const ImageBytes& image, const ImageTable& table, uint32_t index, uint8_t value) {
  if (uint8_t* entry = TableEntry(image, table, index)) entry[0] = value;
}

// Copies a whole entry in or out; an entry beyond the table reads as zeros.
inline void PutEntry(const ImageBytes& image, const ImageTable& table, uint32_t index, const uint8_t* bytes) {
  if (uint8_t* entry = TableEntry(image, table, index)) std::memcpy(entry, bytes, table.entrySize);
}
inline void GetEntry(const ImageBytes& image, const ImageTable& table, uint32_t index, uint8_t* bytes) {
  const uint8_t* entry = TableEntry(image, table, index);
  if (entry != nullptr) {
    std::memcpy(bytes, entry, table.entrySize);
  } else {
    std::memset(bytes, 0, table.entrySize);
  }
}

// A label as the panel keeps it: 20 characters, blank-padded.
inline void PutLabel(const ImageBytes& image, const ImageTable& table, uint32_t index, const char* text) {
  uint8_t label[kLabelSize];
  std::memset(label, ' ', sizeof label);
  for (size_t i = 0; i < sizeof label && text[i] != '\0'; ++i) label[i] = static_cast<uint8_t>(text[i]);
  PutEntry(image, table, index, label);
}

// The 20 label characters without their trailing blanks (the text ends at a zero byte).
template <size_t N>
void GetLabel(const ImageBytes& image, const ImageTable& table, uint32_t index, char (&text)[N]) {
  static_assert(N > kLabelSize);
  uint8_t label[kLabelSize];
  GetEntry(image, table, index, label);
  std::memcpy(text, label, kLabelSize);
  text[kLabelSize] = '\0';
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
}

// The annunciator map word of a point, high byte first. A map number outside a byte's range
// names no annunciator point rather than wrapping onto another one.
inline void PutAnnunMap(const ImageBytes& image, const ImageTable& table, uint32_t index,
                        const QX7391_PROGRAMMING_SUPPORT& support, int32_t panelMap, int32_t pointMap) {
  const auto asByte = [](int32_t value) { return static_cast<uint8_t>(value >= 0 && value <= 255 ? value : 0); };
  const uint8_t pair[2] = {asByte(panelMap), asByte(pointMap)};
  const uint16_t word = support.AnnunciatorToAnnunMap(pair);
  const uint8_t bytes[2] = {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
  PutEntry(image, table, index, bytes);
}

inline void GetAnnunMap(const ImageBytes& image, const ImageTable& table, uint32_t index,
                        const QX7391_PROGRAMMING_SUPPORT& support, int32_t& panelMap, int32_t& pointMap) {
  uint8_t bytes[2];
  GetEntry(image, table, index, bytes);
  uint8_t pair[2];
  support.AnnunMapToAnnunciator(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]), pair);
  panelMap = pair[0];
  pointMap = pair[1];
}

// Bits of the flags bytes of points and zones.
namespace point_flags {
inline constexpr uint8_t kPresent = 0x20;
inline constexpr uint8_t kForward = 0x04;
inline constexpr uint8_t kVerificationOrSilence = 0x08;
inline constexpr uint8_t kSensitivity1 = 0x10;
inline constexpr uint8_t kSensitivity2 = 0x40;
inline constexpr uint8_t kDisabled = 0x80;
// Flags 2 of detectors and modules.
inline constexpr uint8_t kDisabled2 = 0x20;
inline constexpr uint8_t kDayNightOrWalktest = 0x40;
inline constexpr uint8_t kTracking = 0x80;
// Annunciator points.
inline constexpr uint8_t kRedLed = 0x01;
inline constexpr uint8_t kYellowLed = 0x08;
}  // namespace point_flags

// Annunciator points: 64 per annunciator, annunciator 1 first.
inline uint32_t AnnunPointIndex(uint32_t annunciator, uint32_t point) {
  return (annunciator - 1) * kPointsPerAnnunciator + (point - 1);
}

}  // namespace qx7391
