#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/qx7391/nonvol_block_data.h>
#include <prolarch/user_data.h>

// Asks the panel for a run of blocks of one memory space: 40 33, memory type, bank, first
// page and half, last page and half.
class PROLARCH_EXPORT QX7391_REQUEST_MEMORY_BLOCK_MSG : public USER_DATA {
public:
  static constexpr unsigned int kFrameLength = 8;

  QX7391_REQUEST_MEMORY_BLOCK_MSG(uint8_t memoryType, uint8_t bank, uint8_t startPage, uint8_t startHalf,
                                  uint8_t endPage, uint8_t endHalf);
  QX7391_REQUEST_MEMORY_BLOCK_MSG(const QX7391_REQUEST_MEMORY_BLOCK_MSG&) = default;
  QX7391_REQUEST_MEMORY_BLOCK_MSG& operator=(const QX7391_REQUEST_MEMORY_BLOCK_MSG&) = default;
  ~QX7391_REQUEST_MEMORY_BLOCK_MSG() override;

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  uint8_t body_[6];
};

// One block, to the panel in a download and from it in an upload: 40 34, the block's memory
// type, bank, page and half, its 128 bytes, then the address of the block that follows
// (four zero bytes after the last).
class PROLARCH_EXPORT QX7391_INFO_MEMORY_BLOCK_MSG : public USER_DATA {
public:
  static constexpr unsigned int kFrameLength = 138;
  // A received block: its two code bytes, the address and the data; no next address.
  static constexpr uint32_t kReplyLength = 2 + 4 + NONVOL_BLOCK_DATA::kDataSize;

  // Copies the 128 bytes at `data` (zeros for null).
  QX7391_INFO_MEMORY_BLOCK_MSG(uint8_t memoryType, uint8_t bank, uint8_t page, uint8_t half, const uint8_t* data,
                               uint8_t nextMemoryType, uint8_t nextBank, uint8_t nextPage, uint8_t nextHalf);
  QX7391_INFO_MEMORY_BLOCK_MSG(const QX7391_INFO_MEMORY_BLOCK_MSG&) = default;
  QX7391_INFO_MEMORY_BLOCK_MSG& operator=(const QX7391_INFO_MEMORY_BLOCK_MSG&) = default;
  ~QX7391_INFO_MEMORY_BLOCK_MSG() override;

  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

  // The block of a received frame: `payload` the bytes after the two code bytes, `frameLength`
  // the message's length as every decoder takes it (code bytes counted, the link's checksum
  // not). False, with the block untouched, unless it is exactly kReplyLength: a byte lost or
  // added on the line would shift the data.
  static bool Decode(const unsigned char* payload, uint32_t frameLength, NONVOL_BLOCK_DATA* block);

private:
  NONVOL_BLOCK_DATA block_;
  uint8_t next_[4];
};

// The panel's answer to a downloaded block.
struct QX7391_DOWNLOAD_STATUS_DATA {
  enum : uint8_t {
    kPause = 0x01,          // the panel needs more time before the next block
    kResendFrom = 0x02,     // send again from the given block
    kRestartA = 0x04,       // the three reasons to start again from the first range
    kRestartB = 0x08,
    kRestartC = 0x10
  };
  uint8_t flags = 0;
  uint8_t memoryType = 0;
  uint8_t bank = 0;
  uint8_t page = 0;
  uint8_t half = 0;
};

// The panel's download status (40 35 and five bytes); received only.
class PROLARCH_EXPORT QX7391_DOWNLOAD_STATUS_MSG : public USER_DATA {
public:
  // Its two code bytes, the flags and the block's address.
  static constexpr uint32_t kReplyLength = 2 + 5;

  QX7391_DOWNLOAD_STATUS_MSG() = default;
  QX7391_DOWNLOAD_STATUS_MSG(const QX7391_DOWNLOAD_STATUS_MSG&) = default;
  QX7391_DOWNLOAD_STATUS_MSG& operator=(const QX7391_DOWNLOAD_STATUS_MSG&) = default;
  ~QX7391_DOWNLOAD_STATUS_MSG() override;

  // Nothing is ever sent: writes nothing, sets the length to 0 and gives false.
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

  // As the block's Decode: false, with the status untouched, unless the frame is exactly
  // kReplyLength.
  static bool Decode(const unsigned char* payload, uint32_t frameLength, QX7391_DOWNLOAD_STATUS_DATA* status);
};
