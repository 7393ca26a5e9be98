#include "shell/window_command_rules.h"

namespace pgmedit {

std::string PointWindowCaption(int16_t tag) {
  if (tag == kZonesTag) return "Zones";
  const bool detectors = tag <= 10;
  return "Loop " + std::to_string(detectors ? tag : tag - 10) + (detectors ? " Detectors" : " Modules");
}

void WindowCommandRules::FreeClosedSlots() {
  for (const int16_t tag : session_.Edit.PointWindows.OpenTags())
    if (!host_.IsOpen(WindowId::Point(tag))) session_.Edit.PointWindows.Free(tag);
}

bool WindowCommandRules::OpenPointWindow(int16_t tag) {
  FreeClosedSlots();
  if (session_.Edit.PointWindows.SlotOf(tag) == 0 && session_.Edit.PointWindows.Alloc(tag) == 0) {
    ui_.Message({.title = "Cannot open form", .text = kTooManyForms});
    return false;
  }
  session_.Edit.ActivePointTag = tag;
  if (host_.Open(WindowId::Point(tag)) == nullptr) {
    session_.Edit.PointWindows.Free(tag);
    return false;
  }
  return true;
}

bool WindowCommandRules::ForwardPointCommand(PointOperation operation) {
  const int16_t tag = session_.Edit.ActivePointTag;
  auto* target = session_.Edit.PointWindows.SlotOf(tag) != 0 ? host_.FindAs<PointCommands>(WindowId::Point(tag)) : nullptr;
  if (target == nullptr) return false;
  (target->*operation)();
  return true;
}

}  // namespace pgmedit
