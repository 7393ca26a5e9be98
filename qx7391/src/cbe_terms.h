#pragma once
#include <cstdint>

#include <prolarch/qx7391/cbe_err.h>

#include "bounded_text.h"
#include "equation_text.h"
#include "panel_layout.h"

// The two terms that both CBE forms share: a zone and a loop device.
namespace qx7391 {

inline constexpr uint8_t kDeviceMarker = 0xFE;

// A zone after its letter Z: up to four digits, 1..240 (a fifth digit is left for the next term).
CBE_ERR GetZone(EquationText& text, uint8_t& zone);

// A loop device after its letter L: loop digits, D or M, device digits; gives its device code.
CBE_ERR CreateDeviceStatusZero(EquationText& text, PanelLayout layout, uint16_t& code);

// Writes the text of a device code (L1D5, L10M99); false, writing nothing, for a code outside
// the layout's detectors and modules.
bool DeviceStatusZeroToAscii(uint16_t code, PanelLayout layout, BoundedText& out);

}  // namespace qx7391
