#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace eqlint {

// One item of a CBE's binary form: a code byte and up to six bytes that follow it.
struct CbeItem {
  std::array<uint8_t, 7> bytes{};
  size_t length = 0;

  void Put(uint8_t byte) {
    if (length < bytes.size()) bytes[length++] = byte;
  }
};

// The 14-byte scratch record that a check builds. Items go in from `first` on; an item that
// would not fit is refused whole, so nothing is ever written past the record.
class CbeBinary {
public:
  static constexpr size_t kSize = 14;

  // The forward form's items follow its count byte; the reverse form's start at once.
  static CbeBinary Forward() { return CbeBinary(1); }
  static CbeBinary Reverse() { return CbeBinary(0); }

  bool Append(const CbeItem& item) {
    if (first_ + length_ + item.length > kSize) return false;
    for (size_t i = 0; i < item.length; ++i) bytes_[first_ + length_ + i] = item.bytes[i];
    length_ += item.length;
    return true;
  }

  size_t ItemBytes() const { return length_; }
  // The forward form's first byte counts the item bytes that follow it.
  void WriteCountByte() { bytes_[0] = static_cast<uint8_t>(length_); }
  const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }

private:
  explicit CbeBinary(size_t first) : first_(first) {}

  std::array<uint8_t, kSize> bytes_{};
  size_t first_;
  size_t length_ = 0;
};

}  // namespace eqlint
