#pragma once
#include <cstdint>
#include <optional>

#include <prolarch/utility/app_image.h>

// A version read from an image, with the slot of the version record it belongs in
// (1 to 7, in the record's order).
struct FoundVersion {
  int slot;
  int32_t major;
  int32_t minor;
  int32_t build;
};

struct ImageCheck {
  std::optional<FoundVersion> version;
  bool suitsNode;
};

// Reads the version of a loaded HEX image and checks that the image suits the node's
// family, as the flags say where to look. Bytes the image does not hold (a version pointer
// that leads outside it, say) make it wrong for the node.
ImageCheck CheckHexImage(const uint8_t* image, uint32_t base, NODE_FAMILY family, uint32_t flags);

// The version of a binary image: the three bytes at offset 7, slot 2.
FoundVersion BinImageVersion(const uint8_t* image);
