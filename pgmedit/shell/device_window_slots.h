#pragma once
#include <cstdint>

namespace pgmedit {

// At most this many point windows are open at one time.
inline constexpr int16_t kMaxPointWindows = 8;

// A slot for a new point window, marked in use: the lowest free slot from 1, or one more slot
// at the end when none is free; 0 when eight windows are open already.
int16_t AllocDeviceWindowSlot();

}  // namespace pgmedit
