#include "cbe_check.h"
#include "cbe_items.h"

namespace eqlint {
namespace {

// The working copy holds 383 characters and its terminator.
constexpr size_t kForwardTextLimit = 383;

// Reads the items after the opening (if any) until the closing that balances it.
CBE_CHECK_ERR ScanForward(ScanText& text, int32_t openings, CbeBinary& binary) {
  int32_t closings = 0;
  while (true) {
    CbeItem item;
    char c = text.Peek();
    if (c == ' ') {
      text.Advance();
      continue;
    }
    if (c == ')') {
      text.Advance();
      if (++closings == openings) return CBE_CHECK_VALID;
      continue;
    }
    if (c == 'Z') {
      if (CBE_CHECK_ERR code = GetZone(text, item)) return code;
    } else if (c == 'L') {
      bool detector = false;
      if (CBE_CHECK_ERR code = CreateDeviceStatusZero(text, item, detector)) return code;
      if (detector) return CBE_CHECK_SYNTAX;
    } else {
      return CBE_CHECK_SYNTAX;
    }
    if (!binary.Append(item)) return CBE_CHECK_TOO_LONG;
  }
}

}  // namespace

CBE_CHECK_ERR AsciiToForwardCBE(const char* text, CbeBinary& binary) {
  ScanText copy(text, kForwardTextLimit);
  if (copy.TooLong()) return CBE_CHECK_TOO_LONG;
  copy.SkipBlanks();
  // Without an opening no closing can balance, so the scan ends in an error of its own.
  int32_t openings = 0;
  if (copy.Peek() == '(') {
    copy.Advance();
    openings = 1;
  }
  if (CBE_CHECK_ERR code = ScanForward(copy, openings, binary)) return code;
  binary.WriteCountByte();
  return CBE_CHECK_VALID;
}

}  // namespace eqlint
