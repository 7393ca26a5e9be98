// Feeds arbitrary reads to the link's frame sorting: the kind of a reply, and the rebuilding
// of a read whose first bytes were lost. The first two bytes are the memory type and bank of
// the last block request; the rest is the read.
#include <cstdlib>
#include <vector>

#include "frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The read in a buffer of its own length, so that any read past it is caught.
  const std::vector<uint8_t> read(data + 2, data + size);
  const linkbus::ReplyKind kind = linkbus::ClassifyReply(read.data(), read.size());
  if (kind == linkbus::ReplyKind::Data &&
      linkbus::AdditiveChecksum(read.data(), read.size() - 1) != read.back()) {
    std::abort();
  }
  std::vector<uint8_t> rebuilt(linkbus::kReadSize);
  const size_t length = linkbus::RebuildShortRead(read.data(), read.size(), data[0], data[1], rebuilt.data());
  if (length > linkbus::kReadSize) std::abort();
  return 0;
}
