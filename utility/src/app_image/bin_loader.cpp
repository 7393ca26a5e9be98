#include <prolarch/utility/app_image.h>

#include <cstdio>
#include <cstring>

#include "../file_handle.h"
#include "image_checks.h"
#include "version_slots.h"
#include "write_blocks.h"

namespace {
// Reads the file into the image from offset 0, one block per chunk; false when the file
// cannot be read whole, does not fit the image or the block list.
bool ReadChunks(FILE* file, uint8_t* image, WriteBlockList& blocks) {
  uint8_t chunk[BIN_BLOCK_BYTES];
  for (uint32_t offset = 0;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (std::ferror(file)) return false;
    if (got > 0) {
      if (got > APP_IMAGE_SIZE - offset || !blocks.Append(offset, static_cast<uint8_t>(got))) return false;
      std::memcpy(image + offset, chunk, got);
      offset += static_cast<uint32_t>(got);
    }
    if (got < sizeof chunk) return true;
  }
}
}  // namespace

XLDR_ERR LoadAppImageBin(const char* path, NODE_FAMILY family, uint16_t /*node*/, uint32_t /*flags*/,
                         uint8_t* image, WRITE_BLOCK_IMAGE_PTR* blocks, uint32_t blockCapacity, uint32_t& base,
                         uint32_t& blockCount, uint32_t& state, SOFTWARE_VERSION_DATA* versions) {
  blockCount = 0;
  state = APP_IMAGE_NO_BLOCK;
  base = 0;
  // Only these families' images come as plain binaries.
  if ((family != 9 && family != 14) || image == nullptr || path == nullptr) return XLDR_FAILURE;
  const FileHandle file(std::fopen(path, "rb"));
  if (!file) return XLDR_FAILURE;
  std::memset(image, 0xFF, APP_IMAGE_SIZE);
  WriteBlockList list(blocks, blockCapacity, BIN_BLOCK_BYTES);
  if (!ReadChunks(file.get(), image, list)) return XLDR_FAILURE;
  StoreVersion(versions, BinImageVersion(image));
  blockCount = list.Count();
  state = blockCount == 0 ? APP_IMAGE_NO_BLOCK : 0;
  return XLDR_SUCCESS;
}
