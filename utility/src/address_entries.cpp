#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/utility.h>

#include <algorithm>
#include <cstring>

namespace {
// The editor passes 16-bit values widened with their sign.
int32_t As16(int32_t value) { return static_cast<int16_t>(value); }

void CopyAddressText(char* destination, const std::string& text) {
  const size_t length = std::min(text.size(), static_cast<size_t>(ADDRESS_TEXT_SIZE - 1));
  std::memcpy(destination, text.data(), length);
  destination[length] = '\0';
}
}  // namespace

extern "C" {
void ConvertAddressToString(char* text, int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t system,
                            int32_t withSystem) {
  ConvertAddressToStringEx(text, type, node, addr1, addr2, 0, system, withSystem);
}

void ConvertAddressToStringEx(char* text, int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t addr3,
                              int32_t system, int32_t withSystem) {
  if (text == nullptr) return;
  UTILITY utility;
  CopyAddressText(text, utility.ConvertAddressToString(As16(type), As16(node), As16(addr1), As16(addr2), As16(addr3),
                                                       system, As16(withSystem) != 0));
}

void ConvertAddressToShortString(char* text, int32_t type, int32_t addr1, int32_t addr2) {
  if (text == nullptr) return;
  UTILITY utility;
  CopyAddressText(text, utility.ConvertAddressToShortString(As16(type), As16(addr1), As16(addr2)));
}

void ConvertStringToAddress(const char* text, int16_t* values, int32_t* system) {
  GENERIC_DATA address{};
  UTILITY().ConvertStringToAddress(text, address);
  if (values != nullptr) {
    const int32_t parsed[5] = {address.type, address.node, address.addr1, address.addr2, address.addr3};
    for (int i = 0; i < 5; ++i) values[i] = static_cast<int16_t>(parsed[i]);
  }
  if (system != nullptr) *system = address.system;
}
}
