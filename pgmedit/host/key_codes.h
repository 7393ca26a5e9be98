#pragma once
#include <cstdint>

class QKeyEvent;

// A Qt key event as the editor's key filters judge it: the keyboard's virtual-key code (0 for a key
// the filters never name) and the shift state (a bit set: 1 Shift, 2 Ctrl, 4 Alt). A digit key of
// the main row gives its digit's code (48 to 57) with or without Shift, in any layout; the keypad's
// digits give their own (96 to 105).
namespace pgmedit {

int16_t VirtualKeyCode(const QKeyEvent& event);
int16_t ShiftState(const QKeyEvent& event);

}  // namespace pgmedit
