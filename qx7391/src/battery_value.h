#pragma once
#include <cstdint>

namespace qx7391 {

// The panel's battery byte: floor(floor(768 / h) x capacity / 32) for the standby hours h
// of codes 0..3 (4, 24, 48, 60). A code with no hours gives 0, and a value above a byte's
// range gives 255 rather than wrapping to a small charge.
constexpr uint8_t BatteryValue(uint8_t standbyCode, uint8_t capacity) {
  constexpr uint32_t kHours[] = {4, 24, 48, 60};
  if (standbyCode >= 4) return 0;
  uint32_t value = (768u / kHours[standbyCode]) * capacity / 32u;
  return static_cast<uint8_t>(value > 255u ? 255u : value);
}

}  // namespace qx7391
