// Feeds arbitrary reads to the link's frame sorting: the kind of a reply, the echo of a frame
// (its first half taken as the frame sent), and the rebuilding of a read whose first bytes
// were lost. The first two bytes are the memory type and bank of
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
      (read.size() < linkbus::kShortestAnswer || read.size() > KVN_MESSAGE::kDataSize || read[0] != 0x40 ||
       linkbus::AdditiveChecksum(read.data(), read.size() - 1) != read.back())) {
    std::abort();
  }
  if (kind == linkbus::ReplyKind::Noise && read.size() >= linkbus::kShortestAnswer) std::abort();
  // The read taken as our own frame's echo: whatever it holds, the echo is a head of the read
  // and ends inside the frame, not before where it was to go on.
  const std::vector<uint8_t> sent(data + 2, data + 2 + (size - 2) / 2);
  const size_t from = data[0] % (sent.size() + 1);
  const linkbus::EchoMatch echo = linkbus::MatchEcho(sent.data(), sent.size(), from, read.data(), read.size());
  if (echo.bytes > read.size() || echo.frameEnd > sent.size() || echo.frameEnd < from) std::abort();
  std::vector<uint8_t> rebuilt(linkbus::kReadSize);
  const size_t length = linkbus::RebuildShortRead(read.data(), read.size(), data[0], data[1], rebuilt.data());
  if (length > linkbus::kReadSize) std::abort();
  return 0;
}
