#pragma once
#include <cstdint>
#include <cstring>

// One frame of the panel link: a message queued for sending, or a frame received from the
// panel and handed to the message callback (valid only during that call).
struct KVN_MESSAGE {
  // Room for the longest frame, the checksum byte included.
  static constexpr uint32_t kDataSize = 260;

  // Number of frame bytes in `data`, the checksum byte included.
  uint32_t length = 0;
  // The frame as sent or as received, checksum byte last.
  uint8_t data[kDataSize] = {};
  // Always points at this record's own `data`, in every copy.
  uint8_t* dataPtr = data;
  // Outgoing: the sequence number the link gave the message. Received frames: 0.
  uint16_t sequence = 0;
  // Outgoing: the checksum byte in bits 8-15 and the reply flag in bits 0-7. Received: 0.
  uint32_t checksumAndReplyFlag = 0;

  KVN_MESSAGE() = default;
  KVN_MESSAGE(const KVN_MESSAGE& other) { *this = other; }
  KVN_MESSAGE& operator=(const KVN_MESSAGE& other) {
    if (this != &other) {
      length = other.length;
      std::memcpy(data, other.data, sizeof data);
      sequence = other.sequence;
      checksumAndReplyFlag = other.checksumAndReplyFlag;
    }
    dataPtr = data;
    return *this;
  }
};
