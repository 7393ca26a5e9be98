#include "host/key_codes.h"

#include <QKeyEvent>

namespace pgmedit {

namespace {

// The key codes (evdev's plus 8, as X11 and Wayland report them) of the main row's digit keys,
// from the key of 1 to the key of 0.
constexpr quint32 kMainRowFirstDigit = 10;
constexpr quint32 kMainRowLastDigit = 19;

}  // namespace

int16_t VirtualKeyCode(const QKeyEvent& event) {
  // A main-row digit key gives its digit's code whatever Shift and the layout make of it (Shift+5
  // arrives as the key "%" on a US layout): the physical key decides. The keypad's keys lie
  // elsewhere.
  const quint32 scanCode = event.nativeScanCode();
  if (scanCode >= kMainRowFirstDigit && scanCode <= kMainRowLastDigit)
    return static_cast<int16_t>(scanCode == kMainRowLastDigit ? 48 : 48 + scanCode - kMainRowFirstDigit + 1);
  const int key = event.key();
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<int16_t>((event.modifiers() & Qt::KeypadModifier ? 96 : 48) + key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>(65 + key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<int16_t>(112 + key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    default: return 0;
  }
}

int16_t ShiftState(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  return static_cast<int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                              (modifiers & Qt::AltModifier ? 4 : 0));
}

}  // namespace pgmedit
