#include <prolarch/platform/debug_window.h>
#include <prolarch/utility/app_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "../file_handle.h"
#include "crc32.h"
#include "hex_record.h"
#include "image_checks.h"
#include "line_reader.h"
#include "version_slots.h"
#include "write_blocks.h"

namespace {
constexpr uint32_t kCrcAddress = 0x1FFFC;

// The image address that lands at buffer offset 0, or nothing when the flags and family
// do not go together.
std::optional<uint32_t> ImageBase(NODE_FAMILY family, uint32_t flags) {
  if (flags & APP_IMAGE_CRC_STAMP) return 0;
  if (flags & APP_IMAGE_BASE_64K) {
    if (family != 10) return std::nullopt;
    return 0x10000;
  }
  if (flags & (APP_IMAGE_HEADER_10004 | APP_IMAGE_HEADER_10004_80)) return 0;
  const bool highBase = flags & APP_IMAGE_HIGH_BASE;
  const bool signedHeader = flags & APP_IMAGE_SIGNED_HEADER;
  if (highBase || (!signedHeader && family == 15)) return 0xE60000;
  return 0;
}

// Reads the records of a HEX file into the image and the block list.
class HexImageReader {
public:
  HexImageReader(uint8_t* image, uint32_t base, uint16_t node, WriteBlockList& blocks)
      : image_(image), base_(base), node_(node), blocks_(blocks) {}

  // True when the file held sound records up to its end-of-file record and every byte
  // found its place in the image and the block list.
  bool Read(FILE* file) {
    LineReader lines(file, HEX_MAX_LINE_LENGTH);
    std::string line;
    for (;;) {
      if (lines.Next(line) != LineReader::Line) return false;  // no end-of-file record
      const auto record = ParseHexRecord(line);
      if (!record) return false;
      switch (record->type) {
        case HexRecord::Data:
          if (!StoreData(*record)) return false;
          break;
        case HexRecord::EndOfFile: return true;
        case HexRecord::ExtendedSegment:
        case HexRecord::ExtendedLinear:
          if (!SetOffset(*record)) return false;
          break;
        default: break;  // start addresses mean nothing to an image
      }
    }
  }

  uint32_t lowest = 0xFFFFFFFF;
  uint32_t highest = 0;

private:
  bool StoreData(const HexRecord& record) {
    if (record.count == 0) return true;
    const uint32_t address = offset_ + record.address;
    if (!nextAddress_ || address != *nextAddress_) blocks_.Break();
    for (uint32_t i = 0; i < record.count; ++i) {
      const uint32_t byteAddress = address + i;
      lowest = std::min(lowest, byteAddress);
      highest = std::max(highest, byteAddress);
      const uint32_t at = byteAddress - base_;
      if (at >= APP_IMAGE_SIZE) {
        // The debug window takes one, three or four numbers; the last one here fills no place.
        DEBUG_WINDOW::AddToWindow("N%d OUT OF BOUNDS: Loaded app image byte to 0x%X.", node_,
                                  static_cast<int32_t>(byteAddress), 0);
        return false;
      }
      image_[at] = record.data[i];
      if (!blocks_.AddByte(byteAddress)) {
        DEBUG_WINDOW::AddToWindow("N%d OUT OF BLOCKS: App image needs more than %u write blocks.", node_,
                                  static_cast<int32_t>(blocks_.Count()), 0);
        return false;
      }
    }
    nextAddress_ = address + record.count;
    return true;
  }

  bool SetOffset(const HexRecord& record) {
    if (record.count != 2) return false;
    const uint32_t value = static_cast<uint32_t>(record.data[0] << 8 | record.data[1]);
    (record.type == HexRecord::ExtendedSegment ? segment_ : upperLinear_) = value;
    offset_ = segment_ * 16 + upperLinear_ * 65536;
    blocks_.Break();
    return true;
  }

  uint8_t* image_;
  uint32_t base_;
  uint16_t node_;
  WriteBlockList& blocks_;
  uint32_t segment_ = 0;
  uint32_t upperLinear_ = 0;
  uint32_t offset_ = 0;
  std::optional<uint32_t> nextAddress_;
};

// Stamps the CRC-32 of the image below the stamp, most significant byte first, and lists
// the stamp as a block of its own.
bool StampCrc(uint8_t* image, WriteBlockList& blocks) {
  const uint32_t crc = Crc32(image, kCrcAddress);
  for (int i = 0; i < 4; ++i) image[kCrcAddress + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return blocks.Append(kCrcAddress, 4);
}
}  // namespace

XLDR_ERR LoadAppImageIntelHex32(const char* path, NODE_FAMILY family, uint16_t node, uint32_t flags, uint8_t* image,
                                WRITE_BLOCK_IMAGE_PTR* blocks, uint32_t blockCapacity, uint32_t& base,
                                uint32_t& lastBlockIndex, uint32_t& state, SOFTWARE_VERSION_DATA* versions) {
  lastBlockIndex = 0;
  state = APP_IMAGE_NO_BLOCK;
  const auto imageBase = ImageBase(family, flags);
  if (!imageBase || image == nullptr || path == nullptr) return XLDR_FAILURE;
  base = *imageBase;

  std::memset(image, 0xFF, APP_IMAGE_SIZE);
  WriteBlockList list(blocks, blockCapacity, HEX_BLOCK_BYTES);
  HexImageReader reader(image, base, node, list);
  bool loaded = false;
  if (const FileHandle file(std::fopen(path, "r")); file)
    loaded = reader.Read(file.get());
  if (loaded) {
    const ImageCheck check = CheckHexImage(image, base, family, flags);
    if (check.version) StoreVersion(versions, *check.version);
    loaded = check.suitsNode && (!(flags & APP_IMAGE_CRC_STAMP) || StampCrc(image, list));
  }
  DEBUG_WINDOW::AddToWindowFiltered(4, ("XLDR IMAGE INFO: LoAddr=" + std::to_string(static_cast<int32_t>(reader.lowest)) +
                                        ", HiAddr=" + std::to_string(static_cast<int32_t>(reader.highest)) + ".")
                                           .c_str());
  if (!loaded) return XLDR_FAILURE;
  lastBlockIndex = list.Count() - 1;
  state = lastBlockIndex == 0 ? APP_IMAGE_NO_BLOCK : 0;
  return XLDR_SUCCESS;
}
