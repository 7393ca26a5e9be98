// Feeds arbitrary files to the Intel HEX loader. The first byte picks the node family, the
// second the load flags; the rest is the file.
#include <prolarch/utility/app_image.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
const uint32_t kFlagBits[] = {APP_IMAGE_CRC_STAMP,      APP_IMAGE_BASE_64K,  APP_IMAGE_HEADER_10004,
                              APP_IMAGE_FAMILY_10_BOOT, APP_IMAGE_HEADER_10004_80, APP_IMAGE_HIGH_BASE,
                              APP_IMAGE_SIGNED_HEADER};

const std::string& FilePath() {
  static const std::string path = "/tmp/hex_loader_fuzz_" + std::to_string(::getpid()) + ".hex";
  static const bool removeAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
  (void)removeAtExit;
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static std::vector<uint8_t> image(APP_IMAGE_SIZE);
  // Few blocks, so that full block lists come up too.
  static std::vector<WRITE_BLOCK_IMAGE_PTR> blocks(64);

  uint32_t flags = 0;
  for (size_t bit = 0; bit < std::size(kFlagBits); ++bit)
    if (data[1] & (1u << bit)) flags |= kFlagBits[bit];
  FILE* file = std::fopen(FilePath().c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data + 2, 1, size - 2, file);
  std::fclose(file);

  uint32_t base = 0, lastBlockIndex = 0, state = 0;
  SOFTWARE_VERSION_DATA versions;
  const XLDR_ERR result =
      LoadAppImageIntelHex32(FilePath().c_str(), static_cast<NODE_FAMILY>(data[0] % 19), 1, flags, image.data(),
                             blocks.data(), static_cast<uint32_t>(blocks.size()), base, lastBlockIndex, state,
                             &versions);
  if (result == XLDR_SUCCESS && lastBlockIndex != APP_IMAGE_NO_BLOCK && lastBlockIndex >= blocks.size()) std::abort();
  return 0;
}
