#pragma once
#include <QRect>

namespace pgmedit {

// Window layouts are given in twips; 15 twips make one pixel. Rounds to the nearest pixel, so
// two edges that meet in twips meet in pixels too.
constexpr int TwipsToPixels(int twips) { return (twips * 2 + 15) / 30; }

// A length on the screen in twips, for the layout rules that work in twips.
constexpr int PixelsToTwips(int pixels) { return pixels * 15; }

// A control's place given in twips. Each edge is rounded on its own, so controls that meet in
// twips meet in pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
  const int x = TwipsToPixels(left);
  const int y = TwipsToPixels(top);
  return QRect(x, y, TwipsToPixels(left + width) - x, TwipsToPixels(top + height) - y);
}

// A control at its place, given in twips within its parent; handed back so that making and placing
// a control read as one.
template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(TwipsRect(left, top, width, height));
  return control;
}

}  // namespace pgmedit
