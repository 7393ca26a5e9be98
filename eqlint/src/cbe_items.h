#pragma once
#include "cbe_binary.h"
#include "cbe_codes.h"
#include "scan_text.h"

// The items that both CBE forms share: zones and loop devices. Each reader starts with the
// cursor on the item's letter and, when it succeeds, leaves it after the item.
namespace eqlint {

inline constexpr uint8_t kDeviceCode = 254;

// "Z" and one to four digits (a fifth digit is left in the text), zone 1..240: one byte.
CBE_CHECK_ERR GetZone(ScanText& text, CbeItem& item);

// "L", the loop digits (1..10), "D" or "M", the device digits (1..99): 254 and the device
// index, high byte first. `detector` tells a "D" from an "M".
CBE_CHECK_ERR CreateDeviceStatusZero(ScanText& text, CbeItem& item, bool& detector);

}  // namespace eqlint
