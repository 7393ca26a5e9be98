// Feeds arbitrary reads to the link's frame sorting: the kind of a reply, the echo of a frame
// (its first half taken as the frame sent), and the rebuilding of a read whose first bytes
// were lost. The first two bytes are the memory type and bank of
// the last block request; the rest is the read.
#include <cstdlib>
#include <optional>
#include <vector>

#include "frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The read in a buffer of its own length, so that any read past it is caught.
  const std::vector<uint8_t> read(data + 2, data + size);
  const linkbus::ReplyKind kind = linkbus::ClassifyReply(read.data(), read.size());
  if (kind == linkbus::ReplyKind::Data &&
      (read.size() < linkbus::kShortestAnswer || read.size() > KVN_MESSAGE::kDataSize || read[0] != 0x40 ||
       linkbus::AdditiveChecksum(read.data(), read.size() - 1) != read.back())) {
    std::abort();
  }
  if (kind == linkbus::ReplyKind::Noise && read.size() >= linkbus::kShortestAnswer) std::abort();
  // The read taken as our own frame's echo: whatever it holds, the echo ends inside the frame,
  // and its rest never takes more than was read.
  const std::vector<uint8_t> sent(data + 2, data + 2 + (size - 2) / 2);
  const std::optional<size_t> end = linkbus::EchoEnd(sent.data(), sent.size(), read.data(), read.size());
  if (end && *end > sent.size()) std::abort();
  const size_t tail = linkbus::EchoTail(sent.data(), sent.size(), data[0] % (sent.size() + 1), read.data(), read.size());
  if (tail > read.size()) std::abort();
  std::vector<uint8_t> rebuilt(linkbus::kReadSize);
  const size_t length = linkbus::RebuildShortRead(read.data(), read.size(), data[0], data[1], rebuilt.data());
  if (length > linkbus::kReadSize) std::abort();
  return 0;
}
