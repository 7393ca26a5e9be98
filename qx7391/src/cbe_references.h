#pragma once
#include <cstdint>
#include <vector>

// What the program check and the reports read out of a CBE text, forward or reverse alike.
namespace qx7391 {

// The references of the text: zones first as {3, 0, zone}, then loop terms as {1, loop,
// device}, {2, loop, module} or {0, 0, 0}, each in text order; then -1. Numbers above
// 32767 read as 32767.
std::vector<int16_t> CbeReferences(const char* text);

// The number after the first zone letter that has digits after it; 0 when the text has no
// zone letter, -1 when no zone letter has digits after it.
int32_t FirstZone(const char* text);

}  // namespace qx7391
