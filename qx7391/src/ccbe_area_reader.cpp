#include "ccbe_area_reader.h"

#include <algorithm>

#include <prolarch/qx7391/nonvol_image.h>

#include <prolarch/platform/debug_line.h>

namespace qx7391 {
namespace {

// Memory type 2: the index of entry addresses, the count, and the data area.
constexpr uint16_t kIndexAddress = 0x7D00;
constexpr uint16_t kCountAddress = 0x0102;
constexpr uint32_t kDataFirst = 0x8100;
constexpr uint32_t kDataEnd = 0xFE00;  // one past the last byte
constexpr int32_t kIndexRoom = 512;

// From an entry's address (its byte 9): node, zone, kind, a zero byte, length, binary.
constexpr uint32_t kNode = 1;
constexpr uint32_t kZone = 2;
constexpr uint32_t kHasEquation = 3;
constexpr uint32_t kLength = 5;
constexpr uint32_t kBinary = 6;
constexpr uint32_t kPlaceholderKeyBytes = 5;

}  // namespace

int32_t CcbeAreaReader::StoredCount() const {
  return Byte(kCountAddress) << 8 | Byte(kCountAddress + 1u);
}

int32_t CcbeAreaReader::SlotsToRead() const { return std::min(StoredCount(), kIndexRoom); }

uint16_t CcbeAreaReader::SlotAddress(int32_t slot) const {
  const auto at = static_cast<uint32_t>(kIndexAddress + 2 * slot);
  return static_cast<uint16_t>(Byte(at) << 8 | Byte(at + 1));
}

bool CcbeAreaReader::Inside(uint16_t address) const {
  if (address < kDataFirst || address + kPlaceholderKeyBytes > kDataEnd) return false;
  if ((Byte(address + kHasEquation) & 1) == 0) return true;
  if (address + kBinary > kDataEnd) return false;
  const uint8_t length = Byte(address + kLength);
  return address + kBinary + length <= kDataEnd;
}

std::optional<CcbeAreaReader::Equation> CcbeAreaReader::Find(uint8_t node, uint8_t zone) const {
  for (int32_t slot = 0; slot < SlotsToRead(); ++slot) {
    const uint16_t address = SlotAddress(slot);
    if (!Inside(address)) continue;
    if (Byte(address + kNode) != node || Byte(address + kZone) != zone) continue;
    if ((Byte(address + kHasEquation) & 1) == 0) continue;  // a placeholder
    const uint8_t length = Byte(address + kLength);
    return Equation{space_.data() + address + kBinary, length};
  }
  return std::nullopt;
}

int32_t CcbeAreaReader::ReportUnreadable(uint8_t node) const {
  int32_t found = 0;
  if (StoredCount() > kIndexRoom) {
    prolarch::DebugLine("Err: CCBE index of N%d counts %d entries; the first %d are read.", node, StoredCount(), kIndexRoom);
    ++found;
  }
  for (int32_t slot = 0; slot < SlotsToRead(); ++slot) {
    if (Inside(SlotAddress(slot))) continue;
    prolarch::DebugLine("Err: CCBE index slot %d of N%d names %04Xh, outside the area.", slot, node, SlotAddress(slot));
    ++found;
  }
  return found;
}

}  // namespace qx7391

const unsigned char* NONVOL_IMAGE_QX7391::GetBinCCBEFromNonvolImage(unsigned char node, unsigned char zone,
                                                                    unsigned char& length) const {
  const qx7391::CcbeAreaReader::Space space(image_.data() + *qx7391::SpaceOffset(2, 1), qx7391::kSpaceSize);
  const std::optional<qx7391::CcbeAreaReader::Equation> equation = qx7391::CcbeAreaReader(space).Find(node, zone);
  length = equation ? equation->length : 0;
  return equation ? equation->binary : nullptr;
}
