#include <prolarch/utility/app_image.h>

#include <memory>
#include <vector>

namespace {
constexpr uint16_t kNoNode = 0xFFFF;
}  // namespace

int32_t GetCpuVersionFromIntelHex32(const char* path, int16_t family, uint32_t flags, char* major, char* minor,
                                    char* build) {
  for (char* out : {major, minor, build})
    if (out != nullptr) *out = 0;
  const auto image = std::make_unique<uint8_t[]>(APP_IMAGE_SIZE);
  std::vector<WRITE_BLOCK_IMAGE_PTR> blocks(CPU_VERSION_BLOCK_CAPACITY);
  SOFTWARE_VERSION_DATA versions;
  uint32_t base = 0, index = 0, state = 0;
  const NODE_FAMILY nodeFamily = static_cast<NODE_FAMILY>(family);
  const auto load = nodeFamily == 9 ? LoadAppImageBin : LoadAppImageIntelHex32;
  if (load(path, nodeFamily, kNoNode, flags, image.get(), blocks.data(), static_cast<uint32_t>(blocks.size()), base,
           index, state, &versions) != XLDR_SUCCESS)
    return 0;
  const SOFTWARE_VERSION_ELEMENT& cpu = versions.slot[1];
  if (major != nullptr) *major = static_cast<char>(cpu.major);
  if (minor != nullptr) *minor = static_cast<char>(cpu.minor);
  if (build != nullptr) *build = static_cast<char>(cpu.build);
  return 1;
}
