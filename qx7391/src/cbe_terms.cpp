#include "cbe_terms.h"

namespace qx7391 {
namespace {

constexpr int32_t kFirstDeviceCode = 0xE5F0;
constexpr int32_t kDevicesPerLoop = 99;

int32_t LoopsOf(PanelLayout layout) { return layout == PanelLayout::FourLoop ? 4 : 10; }

// Module codes follow the detectors of every loop of the layout.
int32_t ModuleOffsetOf(PanelLayout layout) { return LoopsOf(layout) * kDevicesPerLoop; }

}  // namespace

CBE_ERR GetZone(EquationText& text, uint8_t& zone) {
  DigitRun number = text.ReadNumber(4);
  if (number.value < 1 || number.value > 240) return CBE_BAD_ZONE;
  zone = static_cast<uint8_t>(number.value);
  return CBE_VALID;
}

CBE_ERR CreateDeviceStatusZero(EquationText& text, PanelLayout layout, uint16_t& code) {
  int32_t loop = text.ReadNumber().value;
  if (loop < 1 || loop > LoopsOf(layout)) return layout == PanelLayout::FourLoop ? CBE_BAD_LOOP_FOUR : CBE_BAD_LOOP_TEN;
  char kind = text.Peek();
  if (kind != 'D' && kind != 'M') return CBE_INVALID;
  text.Advance();
  int32_t device = text.ReadNumber().value;
  if (device < 1 || device > kDevicesPerLoop) return CBE_BAD_DEVICE;
  int32_t value = kFirstDeviceCode + kDevicesPerLoop * (loop - 1) + (device - 1);
  if (kind == 'M') value += ModuleOffsetOf(layout);
  code = static_cast<uint16_t>(value);
  return CBE_VALID;
}

bool DeviceStatusZeroToAscii(uint16_t code, PanelLayout layout, BoundedText& out) {
  if (layout == PanelLayout::Unsupported) return false;
  int32_t index = static_cast<int32_t>(code) - kFirstDeviceCode;
  int32_t perKind = ModuleOffsetOf(layout);
  if (index < 0 || index >= 2 * perKind) return false;
  bool module = index >= perKind;
  if (module) index -= perKind;
  out.Append("L");
  out.AppendNumber(index / kDevicesPerLoop + 1);
  out.Append(module ? "M" : "D");
  out.AppendNumber(index % kDevicesPerLoop + 1);
  return true;
}

}  // namespace qx7391
