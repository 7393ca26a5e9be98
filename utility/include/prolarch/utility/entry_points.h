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

extern "C" {
// 0 when equal, 1 when different (the whole 32-bit values are compared).
PROLARCH_EXPORT uint8_t AreNumbersEqual(int32_t a, int32_t b);
// 0 when the texts count as equal, 1 when not; trims the caller's texts (UTILITY::AreStringsEqual).
PROLARCH_EXPORT uint8_t AreStringsEqual(char* a, char* b);
// Cuts the text at the start of its trailing white space (blank, \t, \n, \v, \f, \r).
PROLARCH_EXPORT void StripTrailingSpaces(char* text);
PROLARCH_EXPORT void StripTrailingSpacesAnsi(char* text);
// Reverses the bytes of every element of elementSize bytes: direction 0 from b into a
// (returns a), any other direction from a into b (returns b). The buffers may overlap; a
// last part shorter than an element is copied unchanged.
PROLARCH_EXPORT char* EndianConvert(char* a, char* b, uint32_t length, uint32_t elementSize, int32_t direction);
// Kept for callers that expect it; texts need no normalising here.
PROLARCH_EXPORT void NormalizeHebrewString();

// DSNUM conversions of NEXT_GEN_UTILITIES; the bytes travel in the low 8 bits. The
// decoder leaves what it does not set as it was.
PROLARCH_EXPORT void ConvertDsnumToAddress(int32_t b1, int32_t b2, int32_t b3, int32_t* addr1, int32_t* addr2,
                                           int32_t* addr3, int32_t* type);
PROLARCH_EXPORT void ConvertAddressToDsnum(int32_t type, int32_t addr1, int32_t addr2, int32_t addr3, uint8_t* b1,
                                           uint8_t* b2, uint8_t* b3);
}
