#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/utility.h>

#include <cstring>

namespace {
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

void UTILITY::RemoveTrailingSpace(char* text) {
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  text[length] = '\0';
}

extern "C" {
void StripTrailingSpaces(char* text) {
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  while (length > 0 && IsWhiteSpace(text[length - 1])) --length;
  text[length] = '\0';
}

void StripTrailingSpacesAnsi(char* text) { StripTrailingSpaces(text); }

void NormalizeHebrewString() {}
}
