// Point addresses and annunciator points in the panel's binary forms.
#include <prolarch/qx7391/programming_support.h>

#include "panel_layout.h"

namespace {

constexpr uint8_t kZoneKind = 0x10;
constexpr uint8_t kLoopKind = 0x20;
constexpr uint8_t kNumberKind = 0x30;
constexpr uint8_t kAnnunciatorKind = 0x40;
constexpr uint8_t kSystemKind = 0x80;
// Module numbers follow the 99 detectors of the loop in the second byte.
constexpr int32_t kModuleOffset = 98;

constexpr int32_t kAnnunciators = 32;
constexpr int32_t kPointsPerAnnunciator = 64;
constexpr int32_t kMapWords = kAnnunciators * kPointsPerAnnunciator;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// First map word of the layout; 0 for a node type with no layout.
uint16_t MapBaseOf(qx7391::PanelLayout layout) {
  switch (layout) {
    case qx7391::PanelLayout::TenLoop: return 0x2000;
    case qx7391::PanelLayout::FourLoop: return 0x4000;
    default: return 0;
  }
}

}  // namespace

bool QX7391_PROGRAMMING_SUPPORT::AddressToSCBIndex(int32_t type, int32_t addr1, int32_t addr2, uint8_t& first,
                                                   uint8_t& second) const {
  first = 0;
  second = 0;
  // Out-of-range numbers would spill into another kind's nibble or another device's byte.
  switch (type) {
    case DEVICE_DETECTOR:
    case DEVICE_MODULE:
      if (!InRange(addr1, 1, 10) || !InRange(addr2, 1, 99)) return false;
      first = static_cast<uint8_t>(kLoopKind + addr1 - 1);
      second = static_cast<uint8_t>(type == DEVICE_DETECTOR ? addr2 - 1 : addr2 + kModuleOffset);
      return true;
    case DEVICE_ZONE:
      if (!InRange(addr2, 0, 255)) return false;
      first = kZoneKind;
      second = static_cast<uint8_t>(addr2);
      return true;
    case DEVICE_ANNUNCIATOR: {
      if (addr1 == 0 && addr2 == 0) return true;
      int32_t point = addr2 <= 0 ? 1 : addr2;
      if (!InRange(addr1, 1, kAnnunciators) || point > kPointsPerAnnunciator) return false;
      first = static_cast<uint8_t>(kAnnunciatorKind + (point - 1) / 4);
      second = static_cast<uint8_t>((addr1 - 1) + kPointsPerAnnunciator * ((point - 1) % 4));
      return true;
    }
    default:
      return false;
  }
}

void QX7391_PROGRAMMING_SUPPORT::SCBIndexToAddress(uint8_t first, uint8_t second, int32_t& addr1, int32_t& addr2,
                                                   deviceType& type) const {
  addr1 = 0;
  addr2 = 0;
  switch (first & 0xF0) {
    case kZoneKind:
      addr2 = second;
      type = DEVICE_ZONE;
      break;
    case kLoopKind:
      addr1 = (first & 0x0F) + 1;
      if (second <= kModuleOffset) {
        addr2 = second + 1;
        type = DEVICE_DETECTOR;
      } else {
        addr2 = second - kModuleOffset;
        type = DEVICE_MODULE;
      }
      break;
    case kNumberKind:
      addr2 = second;
      type = DEVICE_B;
      break;
    case kAnnunciatorKind:
      addr1 = second % kAnnunciators + 1;
      addr2 = 4 * (first & 0x0F) + second / kPointsPerAnnunciator + 1;
      type = DEVICE_ANNUNCIATOR;
      break;
    case kSystemKind:
      addr2 = second;
      type = (first & 0x01) ? DEVICE_ANNUNCIATOR : DEVICE_PANEL;
      break;
    default:
      break;
  }
}

uint16_t QX7391_PROGRAMMING_SUPPORT::AnnunciatorToAnnunMap(const uint8_t (&pair)[2]) const {
  uint16_t base = MapBaseOf(qx7391::LayoutOfNodeType(nodeType_));
  if (base == 0 || !InRange(pair[0], 1, kAnnunciators) || !InRange(pair[1], 1, kPointsPerAnnunciator)) return 0;
  return static_cast<uint16_t>(base + (pair[0] - 1) * kPointsPerAnnunciator + (pair[1] - 1));
}

void QX7391_PROGRAMMING_SUPPORT::AnnunMapToAnnunciator(uint16_t word, uint8_t (&pair)[2]) const {
  pair[0] = 0;
  pair[1] = 0;
  uint16_t base = MapBaseOf(qx7391::LayoutOfNodeType(nodeType_));
  // A word of the other layout (or of none) names no point of this one.
  if (base == 0 || word < base || word >= base + kMapWords) return;
  pair[0] = static_cast<uint8_t>((word - base) / kPointsPerAnnunciator + 1);
  pair[1] = static_cast<uint8_t>(word % kPointsPerAnnunciator + 1);
}
