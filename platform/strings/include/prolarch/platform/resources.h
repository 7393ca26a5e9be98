#pragma once
#include <cstdint>
#include <string>

#include <prolarch/export.h>

// Texts by numeric identifier, the way the libraries ask for their user texts.
class PROLARCH_EXPORT LVQ_RESOURCES {
public:
  // Copies the text of `id` into `buffer`, cut to `size` - 1 characters and terminated.
  // Returns the number of characters copied; 0 (and an empty text) for an unknown id.
  static int32_t LoadLVQString(uint32_t id, char* buffer, int32_t size);

  // The whole text of `id`; empty for an unknown id.
  static std::string Text(uint32_t id);
};
