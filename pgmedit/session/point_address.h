#pragma once
#include <compare>
#include <cstdint>

// The address of a point of a node, as the point rows, the association rows, the error rows and
// the clipboard name it: its loop, its address on the loop and its type.
namespace pgmedit {

// A point's [Type] (and the [Type ID] of the association and error rows), by its stored number.
enum class PointType : int16_t { Detector = 1, Module = 2, Zone = 3 };

// The stored number of `type`.
constexpr int16_t StoredType(PointType type) { return static_cast<int16_t>(type); }
// The type of a stored number. A number outside 1 to 3 is kept as it stands (the type holds every
// 16-bit number), so that a row of such a type is looked up and named as it is stored.
constexpr PointType TypeOfStored(int16_t stored) { return static_cast<PointType>(stored); }

struct PointAddress {
  int16_t loop = 0;    // 0 for a zone
  int16_t device = 0;  // the address on the loop, or the zone number
  PointType type = PointType::Zone;

  friend auto operator<=>(const PointAddress&, const PointAddress&) = default;
};

}  // namespace pgmedit
