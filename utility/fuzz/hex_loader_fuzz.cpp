// Feeds arbitrary files to the Intel HEX loader (loader_input.h gives the input's layout).
#include <vector>

#include "loader_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoaderInput input{};
  if (!WriteLoaderInput(data, size, ".hex", input)) return 0;
  static std::vector<uint8_t> image(APP_IMAGE_SIZE);
  // Few blocks, so that full block lists come up too.
  static std::vector<WRITE_BLOCK_IMAGE_PTR> blocks(64);
  uint32_t base = 0, lastBlockIndex = 0, state = 0;
  SOFTWARE_VERSION_DATA versions;
  const XLDR_ERR result = LoadAppImageIntelHex32(input.path, input.family, 1, input.flags, image.data(), blocks.data(),
                                                 static_cast<uint32_t>(blocks.size()), base, lastBlockIndex, state,
                                                 &versions);
  if (result == XLDR_SUCCESS && lastBlockIndex != APP_IMAGE_NO_BLOCK && lastBlockIndex >= blocks.size()) std::abort();
  return 0;
}
