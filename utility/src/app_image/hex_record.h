#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// One record of an Intel HEX file.
struct HexRecord {
  enum Type : uint8_t { Data = 0, EndOfFile = 1, ExtendedSegment = 2, ExtendedLinear = 4 };
  uint8_t type;
  uint16_t address;
  uint8_t count;
  std::array<uint8_t, 255> data;
};

// The record of one line (its line end removed), or nothing when the line is not a sound
// record: no colon, a character that is not hexadecimal, a length that does not match
// the byte count, or a wrong checksum.
std::optional<HexRecord> ParseHexRecord(std::string_view line);
