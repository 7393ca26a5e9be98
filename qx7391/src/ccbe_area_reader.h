#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "nonvol_layout.h"

namespace qx7391 {

// The CCBE area of an image that a panel filled: its index, count and entries, read without
// trusting them. At most 512 index slots are read, and an entry counts only when its key
// bytes, and for an equation its length and binary, lie inside the data area.
class CcbeAreaReader {
public:
  // The 64 KB space of memory type 2, which holds the area.
  using Space = std::span<const uint8_t, kSpaceSize>;
  explicit CcbeAreaReader(Space space) : space_(space) {}

  // The zone's equation and its length: the first entry of the zone that holds one and lies
  // inside the area; none when there is no such entry.
  struct Equation {
    const uint8_t* binary;
    uint8_t length;
  };
  std::optional<Equation> Find(uint8_t node, uint8_t zone) const;

  // Puts a line on the debug window for a count above the index's room and for every index
  // slot whose entry does not lie inside the area; returns how many it found.
  int32_t ReportUnreadable(uint8_t node) const;

private:
  int32_t StoredCount() const;
  int32_t SlotsToRead() const;
  uint16_t SlotAddress(int32_t slot) const;
  uint8_t Byte(uint32_t address) const { return address < kSpaceSize ? space_[address] : 0; }
  // The entry's key bytes and, for an equation, its binary lie inside the data area.
  bool Inside(uint16_t address) const;

  Space space_;
};

}  // namespace qx7391
