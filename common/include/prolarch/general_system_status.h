#pragma once
#include <cstdint>

// Six status flags of a node, bits 0 to 5 of one status byte of the priority signal.
struct GENERAL_SYSTEM_STATUS {
  uint8_t statusBits[6] = {};
};
