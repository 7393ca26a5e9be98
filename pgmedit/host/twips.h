#pragma once

namespace pgmedit {

// Window layouts are given in twips; 15 twips make one pixel. Rounds to the nearest pixel, so
// two edges that meet in twips meet in pixels too.
constexpr int TwipsToPixels(int twips) { return (twips * 2 + 15) / 30; }

}  // namespace pgmedit
