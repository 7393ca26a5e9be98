#include "hex_record.h"

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::optional<HexRecord> ParseHexRecord(std::string_view line) {
  // ":" count(1) address(2) type(1) data(count) checksum(1), each byte two digits.
  constexpr size_t kFrameBytes = 5;
  if (line.empty() || line[0] != ':' || line.size() % 2 == 0) return std::nullopt;
  const size_t byteCount = (line.size() - 1) / 2;
  if (byteCount < kFrameBytes) return std::nullopt;

  std::array<uint8_t, 255 + kFrameBytes> bytes;
  if (byteCount > bytes.size()) return std::nullopt;
  uint8_t sum = 0;
  for (size_t i = 0; i < byteCount; ++i) {
    const int high = HexDigit(line[1 + 2 * i]);
    const int low = HexDigit(line[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
    sum = static_cast<uint8_t>(sum + bytes[i]);
  }
  if (bytes[0] + kFrameBytes != byteCount || sum != 0) return std::nullopt;

  HexRecord record;
  record.count = bytes[0];
  record.address = static_cast<uint16_t>(bytes[1] << 8 | bytes[2]);
  record.type = bytes[3];
  for (size_t i = 0; i < record.count; ++i) record.data[i] = bytes[4 + i];
  return record;
}
