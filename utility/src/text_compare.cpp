#include <prolarch/platform/debug_window.h>
#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/utility.h>

#include <cstring>
#include <exception>
#include <optional>

namespace {
// Trims the caller's text as the comparison does and gives the part that is compared.
std::optional<std::string> ComparedPart(UTILITY& utility, char* text) {
  if (text == nullptr) return std::nullopt;
  size_t length = std::strlen(text);
  while (length > 0 && !utility.IsPrintableChar(text[length - 1])) text[--length] = '\0';
  utility.RemoveTrailingSpace(text);
  const char* start = text;
  while (*start != '\0' && !utility.IsPrintableChar(*start)) ++start;
  return std::string(start);
}
}  // namespace

bool UTILITY::IsPrintableChar(char c) { return c >= 0x20 && c <= 0x7E; }

uint8_t UTILITY::AreNumbersEqual(uint32_t a, uint32_t b) { return a == b ? 0 : 1; }

uint8_t UTILITY::AreStringsEqual(char* a, char* b) {
  try {
    const auto first = ComparedPart(*this, a);
    const auto second = ComparedPart(*this, b);
    if (!first || !second) return first.has_value() == second.has_value() ? 0 : 1;
    return *first == *second ? 0 : 1;
  } catch (const std::exception&) {
    DEBUG_WINDOW::AddToWindow("Exception in UTILITY::AreStringsEqual");
    return 1;
  }
}

extern "C" {
uint8_t AreNumbersEqual(int32_t a, int32_t b) {
  return UTILITY().AreNumbersEqual(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
}

uint8_t AreStringsEqual(char* a, char* b) { return UTILITY().AreStringsEqual(a, b); }
}
