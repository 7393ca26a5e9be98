#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include <prolarch/user_data.h>

// A panel message that encodes as the given bytes, refusing a buffer too small for them.
class TestMessage final : public USER_DATA {
public:
  explicit TestMessage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override {
    *length = 0;
    if (bytes_.size() > size) return false;
    std::copy(bytes_.begin(), bytes_.end(), buffer);
    *length = static_cast<unsigned int>(bytes_.size());
    return true;
  }

private:
  std::vector<uint8_t> bytes_;
};

// A well-formed reply frame: `body` followed by its additive checksum.
inline std::vector<uint8_t> WithChecksum(std::vector<uint8_t> body) {
  uint8_t sum = 0;
  for (uint8_t b : body) sum = static_cast<uint8_t>(sum + b);
  body.push_back(sum);
  return body;
}
