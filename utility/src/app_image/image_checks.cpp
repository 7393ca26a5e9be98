#include "image_checks.h"

#include <prolarch/platform/debug_window.h>

#include <initializer_list>

namespace {
constexpr uint32_t kVersionPointerAddress = 0xEFEC;

// Bounded reads of the image, by buffer offset or by image address.
class ImageView {
public:
  ImageView(const uint8_t* image, uint32_t base) : image_(image), base_(base) {}

  std::optional<uint8_t> AtOffset(uint32_t offset) const {
    if (offset >= APP_IMAGE_SIZE) return std::nullopt;
    return image_[offset];
  }
  std::optional<uint8_t> AtAddress(uint32_t address) const { return AtOffset(address - base_); }

  std::optional<uint32_t> BigEndianAtAddress(uint32_t address) const {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; ++i) {
      const auto byte = AtAddress(address + i);
      if (!byte) return std::nullopt;
      value = value << 8 | *byte;
    }
    return value;
  }

  // Major, minor and build from three bytes at a buffer offset.
  std::optional<FoundVersion> VersionAtOffset(uint32_t offset, int slot) const {
    const auto major = AtOffset(offset), minor = AtOffset(offset + 1), build = AtOffset(offset + 2);
    if (!major || !minor || !build) return std::nullopt;
    return FoundVersion{slot, *major, *minor, *build};
  }
  std::optional<FoundVersion> VersionAtAddress(uint32_t address, int slot) const {
    return VersionAtOffset(address - base_, slot);
  }
  // The image's version pointer is a buffer offset; the version lies 7 bytes past it.
  std::optional<FoundVersion> VersionAtPointer(int slot) const {
    const auto pointer = BigEndianAtAddress(kVersionPointerAddress);
    if (!pointer || *pointer > APP_IMAGE_SIZE) return std::nullopt;
    return VersionAtOffset(*pointer + 7, slot);
  }

private:
  const uint8_t* image_;
  uint32_t base_;
};

bool IsImageType(std::optional<uint8_t> type) { return type == 1 || type == 3 || type == 4; }

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (const int32_t v : values)
    if (v == value) return true;
  return false;
}

bool NodeTypeIsOneOf(const ImageView& view, std::initializer_list<int32_t> nodeTypes) {
  const auto nodeType = view.AtAddress(0xEFF1);
  if (!nodeType) return false;
  if (IsOneOf(*nodeType, nodeTypes)) return true;
  DEBUG_WINDOW::AddToWindow("XLDR ERR: HexApp nodeType=%d incorrect.", *nodeType);
  return false;
}

// A check whose version must be found for the image to suit the node.
ImageCheck Checked(std::optional<FoundVersion> version, bool suitsNode) {
  return {version, suitsNode && version.has_value()};
}

// Images that name their node type in their header (no flags that say otherwise).
ImageCheck CheckByFamily(const ImageView& view, NODE_FAMILY family) {
  constexpr int kSlot = 2;
  const bool typeInHeader = IsImageType(view.AtAddress(0xEFF0));
  switch (static_cast<int32_t>(family)) {
    case 4: return Checked(view.VersionAtPointer(kSlot), typeInHeader && NodeTypeIsOneOf(view, {32}));
    case 5:
    case 11: return Checked(view.VersionAtPointer(kSlot), typeInHeader && NodeTypeIsOneOf(view, {39}));
    case 6:
    case 7:
    case 8:
      return Checked(view.VersionAtAddress(0x10007, kSlot), typeInHeader && NodeTypeIsOneOf(view, {33, 40, 41}));
    case 10: {
      if (view.AtOffset(0x60005) == 0x40)
        return Checked(view.VersionAtOffset(0x60007, kSlot), IsImageType(view.AtOffset(0x60004)));
      // Older images keep major and minor as one number, major × 100 + minor.
      const auto combined = view.BigEndianAtAddress(0x301F8);
      const auto build = view.AtAddress(0x301EB);
      if (!combined || !build) return {std::nullopt, false};
      return {FoundVersion{kSlot, static_cast<int32_t>(*combined / 100), static_cast<int32_t>(*combined % 100), *build},
              true};
    }
    case 15:
      return Checked(view.VersionAtOffset(7, kSlot), IsImageType(view.AtOffset(4)) && view.AtOffset(5) == 0x70);
    default: return {std::nullopt, true};
  }
}
}  // namespace

ImageCheck CheckHexImage(const uint8_t* image, uint32_t base, NODE_FAMILY family, uint32_t flags) {
  const ImageView view(image, base);
  if (flags & APP_IMAGE_FAMILY_10_BOOT) {
    const bool bootHeader = view.AtAddress(0x7FF1) == 0x40;
    const bool suits = family == 10 && (!bootHeader || view.AtAddress(0x7FF0) == 3);
    return Checked(view.VersionAtAddress(bootHeader ? 0x7FF3 : 0xEFF3, 1), suits);
  }
  if (flags & APP_IMAGE_CRC_STAMP) return Checked(view.VersionAtAddress(0x1FFE1, 4), true);
  if (flags & APP_IMAGE_HEADER_10004) {
    const auto mark = view.AtAddress(0x10005);
    const bool markFits = mark == 0xA0 || ((family == 5 || family == 11) && mark == 0xA1);
    return Checked(view.VersionAtAddress(0x10007, 3), IsImageType(view.AtAddress(0x10004)) && markFits);
  }
  if (flags & APP_IMAGE_HEADER_10004_80)
    return Checked(view.VersionAtPointer(5), IsImageType(view.AtAddress(0x10004)) && view.AtAddress(0x10005) == 0x80);
  const bool highBase = flags & APP_IMAGE_HIGH_BASE;
  const bool signedHeader = flags & APP_IMAGE_SIGNED_HEADER;
  if (!highBase && !signedHeader) return CheckByFamily(view, family);
  if (!highBase)
    return Checked(view.VersionAtOffset(7, 7),
                   view.AtOffset(4) == 0xDB && view.AtOffset(5) == 0x6D && view.AtOffset(6) == 0x27);
  return Checked(view.VersionAtOffset(7, 6), IsImageType(view.AtOffset(4)) && view.AtOffset(5) == 0x72);
}

FoundVersion BinImageVersion(const uint8_t* image) { return {2, image[7], image[8], image[9]}; }
