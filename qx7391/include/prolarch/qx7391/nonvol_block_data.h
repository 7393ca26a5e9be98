#pragma once
#include <cstdint>

// One 128-byte block of a panel's non-volatile memory and where it lies: memory type 2, 3 or
// 4, bank, page (address div 256) and half (1 for the upper 128 bytes of the page).
struct NONVOL_BLOCK_DATA {
  static constexpr uint32_t kDataSize = 128;

  uint8_t memoryType = 0;
  uint8_t bank = 0;
  uint8_t page = 0;
  uint8_t half = 0;
  uint8_t data[kDataSize] = {};
};
