#pragma once
#include <QRect>

#include "host/twips.h"

namespace pgmedit {

// A control's place given in twips (left, top, width, height), in pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace pgmedit
