#pragma once
#include <cstdint>
#include <cstring>
#include <span>

#include "nonvol_layout.h"

namespace qx7391 {

// Reads and writes an image by memory type, bank and panel address. A span that would leave
// its 64 KB space, or a memory type the image has no space for, is not touched: reads give 0.
class ImageBytes {
public:
  explicit ImageBytes(std::span<uint8_t> image) : image_(image) {}

  uint8_t* Span(uint8_t memoryType, uint8_t bank, uint16_t address, uint32_t count) const {
    std::optional<uint32_t> offset = ImageOffset(memoryType, bank, address, count);
    if (!offset || *offset + count > image_.size()) return nullptr;
    return image_.data() + *offset;
  }
  uint8_t Get(uint8_t memoryType, uint8_t bank, uint16_t address) const {
    const uint8_t* byte = Span(memoryType, bank, address, 1);
    return byte != nullptr ? *byte : 0;
  }
  void Put(uint8_t memoryType, uint8_t bank, uint16_t address, uint8_t value) const {
    Fill(memoryType, bank, address, 1, value);
  }
  void Fill(uint8_t memoryType, uint8_t bank, uint16_t address, uint32_t count, uint8_t value) const {
    if (uint8_t* bytes = Span(memoryType, bank, address, count)) std::memset(bytes, value, count);
  }
  void Copy(uint8_t memoryType, uint8_t bank, uint16_t address, const void* source, uint32_t count) const {
    if (uint8_t* bytes = Span(memoryType, bank, address, count)) std::memcpy(bytes, source, count);
  }

private:
  std::span<uint8_t> image_;
};

}  // namespace qx7391
