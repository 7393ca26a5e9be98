#include "cbe_items.h"

namespace eqlint {
namespace {

constexpr int32_t kLoops = 10;
constexpr int32_t kDevicesPerLoop = 99;
constexpr int32_t kFirstDetectorIndex = 0xE5F0;
// The modules of every loop follow the detectors of all ten loops.
constexpr int32_t kModuleOffset = kLoops * kDevicesPerLoop;

}  // namespace

CBE_CHECK_ERR GetZone(ScanText& text, CbeItem& item) {
  text.Advance();
  ScannedNumber zone = text.ReadNumber(4);
  if (zone.digits == 0) return CBE_CHECK_SYNTAX;
  if (zone.value < 1 || zone.value > 240) return CBE_CHECK_BAD_ZONE;
  item.Put(static_cast<uint8_t>(zone.value));
  return CBE_CHECK_VALID;
}

CBE_CHECK_ERR CreateDeviceStatusZero(ScanText& text, CbeItem& item, bool& detector) {
  text.Advance();
  int32_t loop = text.ReadNumber().value;
  if (loop < 1 || loop > kLoops) return CBE_CHECK_BAD_LOOP;
  char kind = text.Peek();
  if (kind != 'D' && kind != 'M') return CBE_CHECK_BAD_DEVICE_LETTER;
  text.Advance();
  int32_t device = text.ReadNumber().value;
  if (device < 1 || device > kDevicesPerLoop) return CBE_CHECK_BAD_DEVICE;
  detector = kind == 'D';
  int32_t index = kFirstDetectorIndex + (loop - 1) * kDevicesPerLoop + (device - 1);
  if (!detector) index += kModuleOffset;
  item.Put(kDeviceCode);
  item.Put(static_cast<uint8_t>(index >> 8));
  item.Put(static_cast<uint8_t>(index & 0xFF));
  return CBE_CHECK_VALID;
}

}  // namespace eqlint
