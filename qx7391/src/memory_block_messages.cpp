#include <prolarch/qx7391/memory_block_messages.h>

#include <cstring>

#include "message_frame.h"

namespace {

constexpr uint8_t kFrameStart = 0x40;
constexpr uint8_t kRequestMemoryBlock = 0x33;
constexpr uint8_t kInfoMemoryBlock = 0x34;

// Every encoder's answer to a buffer without room for its frame.
bool Refuse(unsigned int* length) {
  if (length != nullptr) *length = 0;
  return false;
}

}  // namespace

QX7391_REQUEST_MEMORY_BLOCK_MSG::QX7391_REQUEST_MEMORY_BLOCK_MSG(uint8_t memoryType, uint8_t bank, uint8_t startPage,
                                                                 uint8_t startHalf, uint8_t endPage, uint8_t endHalf)
    : body_{memoryType, bank, startPage, startHalf, endPage, endHalf} {}

QX7391_REQUEST_MEMORY_BLOCK_MSG::~QX7391_REQUEST_MEMORY_BLOCK_MSG() = default;

bool QX7391_REQUEST_MEMORY_BLOCK_MSG::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (buffer == nullptr || length == nullptr || size < kFrameLength) return Refuse(length);
  buffer[0] = kFrameStart;
  buffer[1] = kRequestMemoryBlock;
  std::memcpy(buffer + 2, body_, sizeof body_);
  *length = kFrameLength;
  return true;
}

QX7391_INFO_MEMORY_BLOCK_MSG::QX7391_INFO_MEMORY_BLOCK_MSG(uint8_t memoryType, uint8_t bank, uint8_t page,
                                                           uint8_t half, const uint8_t* data, uint8_t nextMemoryType,
                                                           uint8_t nextBank, uint8_t nextPage, uint8_t nextHalf)
    : next_{nextMemoryType, nextBank, nextPage, nextHalf} {
  block_.memoryType = memoryType;
  block_.bank = bank;
  block_.page = page;
  block_.half = half;
  if (data != nullptr) std::memcpy(block_.data, data, sizeof block_.data);
}

QX7391_INFO_MEMORY_BLOCK_MSG::~QX7391_INFO_MEMORY_BLOCK_MSG() = default;

bool QX7391_INFO_MEMORY_BLOCK_MSG::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (buffer == nullptr || length == nullptr || size < kFrameLength) return Refuse(length);
  unsigned char* out = buffer;
  *out++ = kFrameStart;
  *out++ = kInfoMemoryBlock;
  *out++ = block_.memoryType;
  *out++ = block_.bank;
  *out++ = block_.page;
  *out++ = block_.half;
  std::memcpy(out, block_.data, sizeof block_.data);
  out += sizeof block_.data;
  std::memcpy(out, next_, sizeof next_);
  *length = kFrameLength;
  return true;
}

bool QX7391_INFO_MEMORY_BLOCK_MSG::Decode(const unsigned char* payload, uint32_t frameLength,
                                          NONVOL_BLOCK_DATA* block) {
  if (block == nullptr || !qx7391::FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  block->memoryType = payload[0];
  block->bank = payload[1];
  block->page = payload[2];
  block->half = payload[3];
  std::memcpy(block->data, payload + 4, sizeof block->data);
  return true;
}

QX7391_DOWNLOAD_STATUS_MSG::~QX7391_DOWNLOAD_STATUS_MSG() = default;

bool QX7391_DOWNLOAD_STATUS_MSG::Encode(unsigned char*, unsigned int, unsigned int* length) const {
  return Refuse(length);
}

bool QX7391_DOWNLOAD_STATUS_MSG::Decode(const unsigned char* payload, uint32_t frameLength,
                                        QX7391_DOWNLOAD_STATUS_DATA* status) {
  if (status == nullptr || !qx7391::FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  status->flags = payload[0];
  status->memoryType = payload[1];
  status->bank = payload[2];
  status->page = payload[3];
  status->half = payload[4];
  return true;
}
