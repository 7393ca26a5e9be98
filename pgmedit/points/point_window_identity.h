#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "session/point_address.h"

// What a point window's tag decides: its loop, the type of its points, its captions and the
// grid's column layout. Always taken from the tag's number.
namespace pgmedit::points {

inline constexpr int kDeviceColumns = 12;

struct PointWindowIdentity {
  int16_t tag = 0;
  int16_t loop = 0;
  PointType type = PointType::Zone;

  // Tag 0 the zones, 1 to 10 the detectors of loops 1 to 10, 11 to 20 their modules.
  static PointWindowIdentity FromTag(int16_t tag);
  // "Zones", "Loop 3 Detectors", "Loop 1 Modules": the window's and the grid's caption.
  std::string Caption() const;
};

// The grid's columns as the window shows them.
struct GridLayout {
  std::array<std::string, kDeviceColumns> headings;
  std::bitset<kDeviceColumns> hidden;
  std::string addressPrefix;  // "Z-" with three digits, "D-" or "M-" with two
  int addressDigits = 2;
};
GridLayout LayoutFor(const PointWindowIdentity& identity);

// The device-type list of the window's type combo, by the schema version the database was
// opened from (0 for the latest).
std::string TypeListSql(PointType type, double openDbVersion);

}  // namespace pgmedit::points
