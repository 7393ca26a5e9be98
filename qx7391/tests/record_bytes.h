#pragma once
#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include <prolarch/qx7391/cbe_err.h>

using Record = std::array<uint8_t, CBE_RECORD_SIZE>;

// "04 01 FE" -> those bytes, then zeros up to the end of the record.
inline Record RecordOf(const std::string& hex) {
  Record record{};
  std::istringstream in(hex);
  unsigned value = 0;
  size_t at = 0;
  while (at < record.size() && in >> std::hex >> value) record[at++] = static_cast<uint8_t>(value);
  return record;
}

inline std::string HexOf(const Record& record) {
  std::ostringstream out;
  for (size_t i = 0; i < record.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02X", record[i]);
    out << (i ? " " : "") << byte;
  }
  return out.str();
}

inline const Record kEmptyForward = RecordOf("00 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9");
inline const Record kEmptyReverse = RecordOf("FC F9");
