// Arbitrary texts to the point-address parser, and what it parsed back to text: no read or
// write outside the caller's buffers, whatever the text.
#include <cstdint>
#include <string>

#include <prolarch/utility/entry_points.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // ends at its first NUL
  int16_t values[5] = {};
  int32_t system = 0;
  ConvertStringToAddress(text.c_str(), values, &system);
  char back[ADDRESS_TEXT_SIZE] = {};
  ConvertAddressToStringEx(back, values[0], values[1], values[2], values[3], values[4], system, 1);
  int16_t again[5] = {};
  ConvertStringToAddress(back, again, &system);
  return 0;
}
