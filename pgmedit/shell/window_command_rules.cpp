#include "shell/window_command_rules.h"

namespace pgmedit {

std::string PointWindowCaption(int16_t tag) {
  if (tag == kZonesTag) return "Zones";
  const bool detectors = tag <= 10;
  return "Loop " + std::to_string(detectors ? tag : tag - 10) + (detectors ? " Detectors" : " Modules");
}

void WindowCommandRules::FreeClosedSlots() {
  for (const int16_t tag : edit_.PointWindows.OpenTags())
    if (!host_.IsOpen(WindowId::Point(tag))) edit_.PointWindows.Free(tag);
}

bool WindowCommandRules::OpenPointWindow(int16_t tag) {
  FreeClosedSlots();
  if (edit_.PointWindows.SlotOf(tag) == 0 && edit_.PointWindows.Alloc(tag) == 0) {
    ui_.Message({.title = "Cannot open form", .text = kTooManyForms});
    return false;
  }
  edit_.ActivePointTag = tag;
  if (host_.Open(WindowId::Point(tag)) == nullptr) {
    edit_.PointWindows.Free(tag);
    return false;
  }
  return true;
}

bool WindowCommandRules::ForwardPointCommand(PointOperation operation) {
  const int16_t tag = edit_.ActivePointTag;
  auto* target = edit_.PointWindows.SlotOf(tag) != 0 ? host_.FindAs<PointCommands>(WindowId::Point(tag)) : nullptr;
  if (target == nullptr) return false;
  (target->*operation)();
  return true;
}

}  // namespace pgmedit
