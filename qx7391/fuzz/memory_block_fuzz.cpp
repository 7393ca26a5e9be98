// Arbitrary received payloads to the memory-block and download-status decoders: they read
// nothing past the length they are given (the two code bytes counted), take only a frame of
// exactly their layout's length, and a decoded block encodes back to the same bytes.
#include <cstring>
#include <vector>

#include <prolarch/qx7391/memory_block_messages.h>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the input on the heap, so that a read past it is caught.
  std::vector<uint8_t> body(data, data + size);
  const auto length = static_cast<uint32_t>(size + 2);

  NONVOL_BLOCK_DATA block;
  if (QX7391_INFO_MEMORY_BLOCK_MSG::Decode(body.data(), length, &block)) {
    FUZZ_CHECK(length == QX7391_INFO_MEMORY_BLOCK_MSG::kReplyLength);
    const QX7391_INFO_MEMORY_BLOCK_MSG message(block.memoryType, block.bank, block.page, block.half, block.data, 0,
                                               0, 0, 0);
    unsigned char frame[QX7391_INFO_MEMORY_BLOCK_MSG::kFrameLength];
    unsigned int frameLength = 0;
    FUZZ_CHECK(message.Encode(frame, sizeof frame, &frameLength));
    FUZZ_CHECK(frameLength == sizeof frame);
    FUZZ_CHECK(std::memcmp(frame + 2, body.data(), size) == 0);
  } else {
    FUZZ_CHECK(length != QX7391_INFO_MEMORY_BLOCK_MSG::kReplyLength);
  }

  QX7391_DOWNLOAD_STATUS_DATA status;
  bool decoded = QX7391_DOWNLOAD_STATUS_MSG::Decode(body.data(), length, &status);
  FUZZ_CHECK(decoded == (length == QX7391_DOWNLOAD_STATUS_MSG::kReplyLength));
  if (decoded) FUZZ_CHECK(status.flags == body[0] && status.half == body[4]);
  return 0;
}
