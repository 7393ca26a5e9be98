#pragma once
// Builds Intel HEX text for the loader tests.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

inline std::string HexLine(uint8_t type, uint16_t address, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                             static_cast<uint8_t>(address), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  uint8_t sum = 0;
  for (const uint8_t b : bytes) sum = static_cast<uint8_t>(sum + b);
  bytes.push_back(static_cast<uint8_t>(-sum));
  std::string line = ":";
  for (const uint8_t b : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", b);
    line += digits;
  }
  return line + "\n";
}

inline const std::string kHexEnd = HexLine(1, 0, {});

// Data records of `perRecord` bytes from a 32-bit address, with an extended linear
// address record wherever the upper 16 bits change.
inline std::string HexData(uint32_t address, const std::vector<uint8_t>& bytes, size_t perRecord = 16) {
  std::string text;
  uint32_t upper = 0xFFFFFFFF;
  for (size_t i = 0; i < bytes.size();) {
    const uint32_t at = address + static_cast<uint32_t>(i);
    if (at >> 16 != upper) {
      upper = at >> 16;
      text += HexLine(4, 0, {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)});
    }
    const size_t length = std::min({perRecord, bytes.size() - i, static_cast<size_t>(0x10000 - (at & 0xFFFF))});
    text += HexLine(0, static_cast<uint16_t>(at), std::vector<uint8_t>(bytes.begin() + i, bytes.begin() + i + length));
    i += length;
  }
  return text;
}

// A whole file: the bytes at each address, then the end-of-file record.
inline std::string HexImage(const std::map<uint32_t, std::vector<uint8_t>>& image) {
  std::string text;
  for (const auto& [address, bytes] : image) text += HexData(address, bytes);
  return text + kHexEnd;
}
