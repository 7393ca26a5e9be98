#pragma once
// Plain functions exported by name, for callers that bind them at run time.
#include <cstdint>

#include <prolarch/export.h>

// Room every address text entry may fill, terminator included: enough for the longest
// text that 16-bit address parts and a 32-bit system number can make.
inline constexpr int32_t ADDRESS_TEXT_SIZE = 41;

extern "C" {
// Long form with addr3 = 0. type, node, addr1, addr2 and withSystem are used as 16-bit
// values; system as a 32-bit value. Writes at most ADDRESS_TEXT_SIZE bytes to `text`.
PROLARCH_EXPORT void ConvertAddressToString(char* text, int32_t type, int32_t node, int32_t addr1, int32_t addr2,
                                            int32_t system, int32_t withSystem);
// Long form; the same, with addr3 as a 16-bit value.
PROLARCH_EXPORT void ConvertAddressToStringEx(char* text, int32_t type, int32_t node, int32_t addr1, int32_t addr2,
                                              int32_t addr3, int32_t system, int32_t withSystem);
// Short form with addr3 = 0; 16-bit values. Writes at most ADDRESS_TEXT_SIZE bytes.
PROLARCH_EXPORT void ConvertAddressToShortString(char* text, int32_t type, int32_t addr1, int32_t addr2);
// Parses `text` into a zeroed address and stores type, node, addr1, addr2 and addr3 (low
// 16 bits each) into values[0..4] and the system number into *system.
PROLARCH_EXPORT void ConvertStringToAddress(const char* text, int16_t* values, int32_t* system);
}
