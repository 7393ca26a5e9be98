#pragma once
#include <cstdint>

#include <prolarch/platform/ui.h>

// Keyboard filters of the editor's text boxes.
namespace pgmedit {

// Turns the codes of the letters a to z into their capitals in place and returns the code as it
// then stands; every other code, accented letters included, stays as it is.
int16_t UpperCaseKeyAscii(int16_t& keyAscii);

// True (-1) for the key codes a numeric field accepts: the digits of the main keys and the
// keypad, Backspace, Tab, Clear, Enter, the arrows, Delete, the left Windows key, Num Lock and
// code 1. Any other code shows "Invalid number." (title "Data Entry", kept in front) and gives
// False (0). The shift state is not looked at.
int16_t IsValidNumericKey(prolarch::ui::Services& ui, int16_t keyCode);

// The key-down filter of a numeric box, given the key code and the shift state (a bit set: 1
// Shift, 2 Ctrl, 4 Alt). A key held with Alt alone, and a modifier key pressed by itself (Shift,
// Ctrl, Alt, Caps Lock), pass without a look; any other key goes to IsValidNumericKey, which
// tells the user of a refusal.
enum class NumericKey { Passed, Accepted, Refused };
NumericKey NumericKeyDown(prolarch::ui::Services& ui, int16_t keyCode, int16_t shift);

}  // namespace pgmedit
