#pragma once
// The node the transfer tests talk to, the system record its panel reports, and the bytes
// they seed its memory with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "panelsim/memory_image.h"
#include "panelsim/system_record.h"

inline constexpr uint8_t kNode = 5;
inline constexpr uint16_t kLoops2And5 = 0x0012;

inline panelsim::SystemRecord PanelRecord(uint8_t node = kNode, uint16_t loops = kLoops2And5) {
  panelsim::SystemRecord record;
  record.node = node;
  record.installedLoops = loops;
  return record;
}

// A whole memory space, every byte a function of its place, unlike the pattern a download writes.
inline std::vector<uint8_t> SeedBytes(uint8_t memoryType, uint8_t bank) {
  std::vector<uint8_t> bytes(panelsim::kSpaceSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8) + memoryType * 31 + bank);
  return bytes;
}
