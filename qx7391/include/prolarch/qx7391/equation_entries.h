#pragma once
#include <cstdint>
#include <vector>

#include <prolarch/export.h>

// The equation entries through which the editor checks and analyses equations, bound by
// name. Texts are zero-terminated; none of the entries keeps state or lets an exception out.
extern "C" {

// Writes the references of a CBE text into `values`: triples {kind, loop, number} (zones
// {3, 0, zone} first, then {1, loop, device}, {2, loop, module} or {0, 0, 0}), then -1. The
// array must hold three entries for every Z and L of the text, plus one; callers that cannot
// promise that call ParseAsciiCBEBounded.
PROLARCH_EXPORT void ParseAsciiCBE(const char* text, int16_t* values);

// The same into an array of `capacity` entries: as many whole triples as fit before the -1,
// which is always written when capacity is at least 1. Returns the number of triples the text
// holds, so a result above (capacity - 1) / 3 means the list was cut.
PROLARCH_EXPORT int32_t ParseAsciiCBEBounded(const char* text, int16_t* values, int32_t capacity);

// The number after the first Z that has digits after it: 0 when the text has no Z, -1 when
// no Z has digits after it. Numbers above 32767 read as 32767.
PROLARCH_EXPORT int32_t GetFirstZone(const char* text);

// 0 for a valid forward or reverse CBE text for the node type's layout (3 or 4), else its
// CBE_ERR. The text is not changed.
PROLARCH_EXPORT int32_t CheckForwardCBE(const char* text, int16_t nodeType);
PROLARCH_EXPORT int32_t CheckReverseCBE(const char* text, int16_t nodeType);

// 0 for a valid CCBE text, else its CCBE_ERR. Then empties the caller's text (writes 0 into
// its first character), whatever the result.
PROLARCH_EXPORT int32_t CheckCCBEEquation(char* text);

// 1 when both texts are valid CBE equations (reverse when the low 16 bits of `mode` are above
// 0, else forward) with the same binary for the ten-loop layout, else 0.
PROLARCH_EXPORT int32_t CompareCBEEquation(const char* a, const char* b, int32_t mode);
}

// Every reference of a CBE text, as ParseAsciiCBE writes them, the -1 included.
PROLARCH_EXPORT std::vector<int16_t> ParseAsciiCBEReferences(const char* text);
