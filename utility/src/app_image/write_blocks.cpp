#include "write_blocks.h"

bool WriteBlockList::AddByte(uint32_t address) {
  if (breakDue_ || count_ == 0 || blocks_[count_ - 1].byteCount >= blockBytes_) {
    if (!Append(address, 0)) return false;
    breakDue_ = false;
  }
  ++blocks_[count_ - 1].byteCount;
  return true;
}

bool WriteBlockList::Append(uint32_t startAddress, uint8_t byteCount) {
  if (count_ >= capacity_) return false;
  blocks_[count_++] = {startAddress, byteCount};
  return true;
}
