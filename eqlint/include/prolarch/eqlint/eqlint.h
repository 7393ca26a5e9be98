#pragma once
#include <cstdint>

#include <prolarch/export.h>

// The older stand-alone equation checker. Its four entry points resemble the panel model
// library's checker but take no node type (the ten-loop layout is assumed) and answer with
// codes of their own. Nothing is kept between calls.

// The most values ParseAsciiCBE writes, the terminating -1 included: 64 references of two
// values each. The caller's array must hold this many values.
inline constexpr int32_t EQLINT_REFERENCE_CAPACITY = 2 * 64 + 1;

// What ParseAsciiCBE answers for a text that names more references than the array holds:
// the array then holds -1 alone, never a list that looks complete but is not. A null array
// has no room at all.
inline constexpr int32_t EQLINT_TOO_MANY_REFERENCES = -1;

extern "C" {

// Lists the point references of a CBE text (forward or reverse form), validating nothing:
// a zone as (0, zone), a device as (loop, device), 100 added to a module's device number.
// Zones come first, then devices, each in the order of the text; -1 ends the list. Gives the
// number of values before the -1, or EQLINT_TOO_MANY_REFERENCES. The text is not changed.
PROLARCH_EXPORT int32_t ParseAsciiCBE(const char* text, int16_t* values);

// 0 when the text is a valid forward (or reverse) CBE, otherwise the code of the first
// error. Whatever the result, the first character of the caller's text is set to 0.
PROLARCH_EXPORT int32_t CheckForwardCBE(char* text);
PROLARCH_EXPORT int32_t CheckReverseCBE(char* text);

// 0 when the text is a valid CCBE equation, otherwise the code of the first error. Whatever
// the result, the first character of the caller's text is set to 0.
PROLARCH_EXPORT int32_t CheckCCBE(char* text);

}
