#pragma once
// What the image loaders' fuzz targets share: the input's first byte picks the node family,
// the second the load flags, and the rest is written to a file for the loader to read.
#include <prolarch/utility/app_image.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

struct LoaderInput {
  NODE_FAMILY family;
  uint32_t flags;
  const char* path;
};

// False when the input is too short to hold the two leading bytes.
inline bool WriteLoaderInput(const uint8_t* data, size_t size, const char* extension, LoaderInput& input) {
  static const uint32_t kFlagBits[] = {APP_IMAGE_CRC_STAMP,       APP_IMAGE_BASE_64K,  APP_IMAGE_HEADER_10004,
                                       APP_IMAGE_FAMILY_10_BOOT,  APP_IMAGE_HEADER_10004_80, APP_IMAGE_HIGH_BASE,
                                       APP_IMAGE_SIGNED_HEADER};
  static const std::string path = "/tmp/loader_fuzz_" + std::to_string(::getpid()) + extension;
  static const bool removeAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
  (void)removeAtExit;
  if (size < 2) return false;
  input.family = static_cast<NODE_FAMILY>(data[0] % 19);
  input.flags = 0;
  for (size_t bit = 0; bit < std::size(kFlagBits); ++bit) {
    if (data[1] & (1u << bit)) input.flags |= kFlagBits[bit];
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data + 2, 1, size - 2, file);
  std::fclose(file);
  input.path = path.c_str();
  return true;
}
