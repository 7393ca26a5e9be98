// The four entry points. The checks consume the caller's text: whatever the result, its first
// character is set to 0, so the caller's buffer reads as empty afterwards.
#include <span>
#include <string_view>

#include <prolarch/eqlint/eqlint.h>

#include "cbe_check.h"
#include "ccbe_check.h"
#include "reference_list.h"

namespace {

void EmptyCallersText(char* text) {
  if (text != nullptr) text[0] = '\0';
}

}  // namespace

extern "C" {

int32_t ParseAsciiCBE(const char* text, int16_t* values) {
  std::string_view view = text != nullptr ? std::string_view(text) : std::string_view();
  std::span<int16_t> room;
  if (values != nullptr) room = std::span<int16_t>(values, EQLINT_REFERENCE_CAPACITY);
  return eqlint::ListReferences(view, room);
}

int32_t CheckForwardCBE(char* text) {
  eqlint::CbeBinary scratch = eqlint::CbeBinary::Forward();
  int32_t code = eqlint::AsciiToForwardCBE(text, scratch);
  EmptyCallersText(text);
  return code;
}

int32_t CheckReverseCBE(char* text) {
  eqlint::CbeBinary scratch = eqlint::CbeBinary::Reverse();
  int32_t code = eqlint::AsciiToReverseCBE(text, scratch);
  EmptyCallersText(text);
  return code;
}

int32_t CheckCCBE(char* text) {
  int32_t code = eqlint::CheckCcbeText(text);
  EmptyCallersText(text);
  return code;
}

}
