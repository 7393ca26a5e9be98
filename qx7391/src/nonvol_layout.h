#pragma once
#include <cstdint>
#include <optional>

#include <prolarch/kelva_net_user.h>

// Where things lie in a node's memory image: the five 64 KB spaces, and the per-point
// tables of the ten-loop and four-loop layouts.
namespace qx7391 {

inline constexpr uint32_t kSpaceSize = 0x10000;

// The image offset of a memory space. Memory type 2 is one space whatever the bank; types 3
// and 4 have bank 0 and one space for every other bank. No place for any other type.
constexpr std::optional<uint32_t> SpaceOffset(uint8_t memoryType, uint8_t bank) {
  switch (memoryType) {
    case 2: return 0x00000;
    case 3: return bank == 0 ? 0x10000 : 0x20000;
    case 4: return bank == 0 ? 0x30000 : 0x40000;
    default: return std::nullopt;
  }
}

// The image offset of `count` bytes from a panel address; none when they would leave the space.
constexpr std::optional<uint32_t> ImageOffset(uint8_t memoryType, uint8_t bank, uint16_t address, uint32_t count) {
  std::optional<uint32_t> space = SpaceOffset(memoryType, bank);
  if (!space || address + count > kSpaceSize) return std::nullopt;
  return *space + address;
}

// An inclusive span of panel addresses in one space (memory type 2 is written with bank 1,
// as the panel names it).
struct ImageArea {
  uint8_t memoryType;
  uint8_t bank;
  uint16_t first;
  uint16_t last;
};

// A table of equal entries, one per zone, point, annunciator or annunciator point.
struct ImageTable {
  uint8_t memoryType;
  uint8_t bank;
  uint16_t address;
  uint16_t entries;
  uint8_t entrySize;

  constexpr uint32_t Offset(uint32_t index) const { return address + index * entrySize; }
  constexpr uint32_t Last() const { return address + entries * entrySize - 1u; }
};

inline constexpr uint16_t kZones = 240;
inline constexpr uint16_t kDevicesPerLoop = 99;
inline constexpr uint16_t kAnnunciators = 32;
inline constexpr uint16_t kPointsPerAnnunciator = 64;
inline constexpr uint8_t kCbeSize = 14;
inline constexpr uint8_t kLabelSize = 20;
inline constexpr uint8_t kJobNameSize = 40;

struct NonvolLayout {
  uint8_t loops;
  // Entries of every detector and module table: 99 per loop, loop 1 first.
  ImageTable zoneCbe, detectorCbe, moduleCbe;
  ImageTable zoneFlags, detectorFlags1, moduleFlags1, detectorFlags2, moduleFlags2;
  ImageTable zoneTypeIds, detectorTypeIds, moduleTypeIds;
  ImageTable annunPointFlags, annunPointTypeIds;
  ImageTable zoneAnnunMaps, detectorAnnunMaps, moduleAnnunMaps;
  ImageTable zoneLabels, detectorLabels, moduleLabels, annunciatorLabels;
  ImageTable zoneFirstZones, detectorFirstZones, moduleFirstZones;
  // The byte 0xAB that a database of this layout writes (memory type 3, bank 0).
  uint16_t panelKindMarker;
};

constexpr NonvolLayout MakeLayout(uint8_t loops, uint16_t moduleCbe, uint16_t moduleFlags1, uint16_t moduleFlags2,
                                  uint16_t moduleTypeIds, uint16_t annunPointFlags, uint16_t annunPointTypeIds,
                                  uint16_t zoneAnnunMaps, uint16_t detectorAnnunMaps, uint16_t moduleAnnunMaps,
                                  uint16_t moduleLabels, uint16_t moduleFirstZones, uint16_t panelKindMarker) {
  const auto points = static_cast<uint16_t>(loops * kDevicesPerLoop);
  const uint16_t annunPoints = kAnnunciators * kPointsPerAnnunciator;
  return NonvolLayout{
      loops,
      {3, 0, 0x0100, kZones, kCbeSize},
      {3, 0, 0x0E20, points, kCbeSize},
      {3, 0, moduleCbe, points, kCbeSize},
      {3, 0, 0xE500, kZones, 1},
      {3, 0, 0xE5F0, points, 1},
      {3, 0, moduleFlags1, points, 1},
      {3, 0, 0xEEF0, points, 1},
      {3, 0, moduleFlags2, points, 1},
      {3, 0, 0xF700, kZones, 1},
      {3, 0, 0xF7F0, points, 1},
      {3, 0, moduleTypeIds, points, 1},
      {3, 1, annunPointFlags, annunPoints, 1},
      {3, 1, annunPointTypeIds, annunPoints, 1},
      {3, 1, zoneAnnunMaps, kZones, 2},
      {3, 1, detectorAnnunMaps, points, 2},
      {3, 1, moduleAnnunMaps, points, 2},
      {4, 0, 0x0200, kZones, kLabelSize},
      {4, 0, 0x1500, points, kLabelSize},
      {4, 0, moduleLabels, points, kLabelSize},
      {4, 0, 0x6300, kAnnunciators, kLabelSize},
      {4, 0, 0x6E00, kZones, 1},
      {4, 0, 0x6F00, points, 1},
      {4, 0, moduleFirstZones, points, 1},
      panelKindMarker};
}

inline constexpr NonvolLayout kTenLoopLayout =
    MakeLayout(10, 0x4444, 0xE9CE, 0xF2CE, 0xFBCE, 0x2000, 0x2A00, 0x3400, 0x35E0, 0x3D9C, 0x8300, 0x72DE, 0xFFAC);
inline constexpr NonvolLayout kFourLoopLayout =
    MakeLayout(4, 0x23C8, 0xE77C, 0xF07C, 0xF97C, 0x4000, 0x4800, 0x5000, 0x51E0, 0x54F8, 0x3400, 0x708C, 0xFB08);

// Every layout choice of the image tests for node type 3; any other value is four-loop.
constexpr const NonvolLayout& NonvolLayoutOf(KELVA_NODE type) {
  return type == KELVA_NODE_QX7391 ? kTenLoopLayout : kFourLoopLayout;
}

// Areas of one layout for both panels.
inline constexpr ImageArea kMarkersAndCounts{2, 1, 0x0100, 0x010C};  // CCBE count, checksum, markers
inline constexpr ImageArea kMarkerTail{2, 1, 0x0180, 0x0180};
inline constexpr ImageArea kQbDiagnostics{2, 1, 0x0200, 0x02FF};
inline constexpr ImageArea kQbPatternB1{2, 1, 0x3D00, 0x3D00};
inline constexpr ImageArea kQbPattern5B{2, 1, 0x7C00, 0x7C00};
inline constexpr ImageArea kCcbeArea{2, 1, 0x7D00, 0xFDFF};  // index 0x7D00-0x80FF, data from 0x8100
inline constexpr ImageArea kSystemBlockA{3, 0, 0x7B00, 0x7B1D};
inline constexpr ImageArea kSystemBlockB{3, 0, 0x7C00, 0x7C31};
inline constexpr ImageArea kSystemBlockC{3, 0, 0x7D00, 0x7D2B};
inline constexpr ImageArea kCpuDiagnostics{3, 0, 0x8200, 0x86FF};
inline constexpr ImageArea kCpuPatterns{3, 0, 0xE4F0, 0xE4F2};
inline constexpr ImageArea kTenLoopKindBytes{3, 1, 0xE400, 0xE401};
inline constexpr ImageArea kMarkerEnd{3, 0, 0x7B80, 0x7B80};
inline constexpr ImageArea kBoardDiagnostics{4, 0, 0x7800, 0x78FF};

}  // namespace qx7391
