#include "session/key_filters.h"

#include "session/basic_semantics.h"

namespace pgmedit {

int16_t UpperCaseKeyAscii(int16_t& keyAscii) {
  if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii = static_cast<int16_t>(keyAscii - 32);
  return keyAscii;
}

int16_t IsValidNumericKey(prolarch::ui::Services& ui, int16_t keyCode) {
  const bool digit = (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105);
  switch (keyCode) {
    case 1:    // the left mouse button's virtual-key code
    case 8:    // Backspace
    case 9:    // Tab
    case 12:   // Clear (keypad 5 without Num Lock)
    case 13:   // Enter
    case 37: case 38: case 39: case 40:  // arrows
    case 46:   // Delete
    case 91:   // left Windows key
    case 144:  // Num Lock
      return basic::kTrue;
    default:
      if (digit) return basic::kTrue;
  }
  ui.Message({.title = "Data Entry", .text = "Invalid number.", .keepInFront = true});
  return basic::kFalse;
}

NumericKey NumericKeyDown(prolarch::ui::Services& ui, int16_t keyCode, int16_t shift) {
  constexpr int16_t kAltAlone = 4;
  switch (keyCode) {
    case 16:  // Shift
    case 17:  // Ctrl
    case 18:  // Alt
    case 20:  // Caps Lock
      return NumericKey::Passed;
    default:
      if (shift == kAltAlone) return NumericKey::Passed;
  }
  return IsValidNumericKey(ui, keyCode) != 0 ? NumericKey::Accepted : NumericKey::Refused;
}

}  // namespace pgmedit
