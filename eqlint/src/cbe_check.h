#pragma once
#include "cbe_binary.h"
#include "cbe_codes.h"

// The two CBE checks: each translates a text into the panel's 14-byte binary form in the
// caller's scratch record and tells whether that succeeded. Only the ten-loop layout exists.
namespace eqlint {

// A parenthesised list of zones and modules; the record holds a count byte and up to 13
// item bytes.
CBE_CHECK_ERR AsciiToForwardCBE(const char* text, CbeBinary& binary);

// An expression of operators, zones, devices, delays and time windows, up to 14 bytes.
CBE_CHECK_ERR AsciiToReverseCBE(const char* text, CbeBinary& binary);

}  // namespace eqlint
