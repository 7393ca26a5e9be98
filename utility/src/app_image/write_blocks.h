#pragma once
#include <prolarch/utility/app_image.h>

// The caller's list of write blocks, filled byte by byte or block by block, never past
// its capacity.
class WriteBlockList {
public:
  WriteBlockList(WRITE_BLOCK_IMAGE_PTR* blocks, uint32_t capacity, uint8_t blockBytes)
      : blocks_(blocks), capacity_(blocks == nullptr ? 0 : capacity), blockBytes_(blockBytes) {}

  // The next byte starts a new block.
  void Break() { breakDue_ = true; }
  // Counts a byte at `address` into the current block, or into a new block when the
  // current one is full or a break is due. False when a new block finds no room.
  bool AddByte(uint32_t address);
  // Appends a whole block; false when there is no room.
  bool Append(uint32_t startAddress, uint8_t byteCount);
  uint32_t Count() const { return count_; }

private:
  WRITE_BLOCK_IMAGE_PTR* blocks_;
  uint32_t capacity_;
  uint8_t blockBytes_;
  uint32_t count_ = 0;
  bool breakDue_ = true;
};
