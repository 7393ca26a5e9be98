#include "cbe_check.h"
#include "cbe_items.h"
#include "cbe_times.h"

namespace eqlint {
namespace {

// The working copy holds 255 characters and its terminator.
constexpr size_t kReverseTextLimit = 255;

constexpr uint8_t kAndCode = 253;
constexpr uint8_t kOrCode = 252;
constexpr uint8_t kNotCode = 251;
constexpr uint8_t kXZoneCode = 250;
constexpr uint8_t kCloseCode = 249;

// An operator keyword at the cursor, its "(" included; a keyword without it is a syntax error.
CBE_CHECK_ERR GetOperator(ScanText& text, std::string_view keyword, uint8_t code, CbeItem& item) {
  if (!text.MatchOpening(keyword)) return CBE_CHECK_SYNTAX;
  item.Put(code);
  return CBE_CHECK_VALID;
}

// Reads one item that is not a blank or a closing. `opens` tells whether it opens a group.
CBE_CHECK_ERR ReadItem(ScanText& text, CbeItem& item, bool& opens) {
  opens = true;
  bool detector = false;
  switch (text.Peek()) {
    case '(':
      text.Advance();
      item.Put(kOrCode);
      return CBE_CHECK_VALID;
    case 'A': return GetOperator(text, "AND", kAndCode, item);
    case 'O': return GetOperator(text, "OR", kOrCode, item);
    case 'N': return GetOperator(text, "NOT", kNotCode, item);
    case 'X': return GetOperator(text, "XZONE", kXZoneCode, item);
    case 'D':
    case 'S': return GetDelay(text, item);
    case 'T': return GetTim(text, item);
    case 'Z': opens = false; return GetZone(text, item);
    case 'L': opens = false; return CreateDeviceStatusZero(text, item, detector);
    default: return CBE_CHECK_SYNTAX;
  }
}

}  // namespace

CBE_CHECK_ERR AsciiToReverseCBE(const char* text, CbeBinary& binary) {
  ScanText copy(text, kReverseTextLimit);
  if (copy.TooLong()) return CBE_CHECK_TOO_LONG;
  copy.SkipBlanks();
  // Operators are counted, not tested: items may stand before the first opening, and the
  // scan ends at the first closing that balances the openings seen so far.
  int32_t openings = 0;
  int32_t closings = 0;
  while (true) {
    CbeItem item;
    if (copy.Peek() == ' ') {
      copy.Advance();
      continue;
    }
    bool balanced = false;
    if (copy.Peek() == ')') {
      copy.Advance();
      item.Put(kCloseCode);
      balanced = ++closings == openings;
    } else {
      bool opens = false;
      if (CBE_CHECK_ERR code = ReadItem(copy, item, opens)) return code;
      if (opens) ++openings;
    }
    if (!binary.Append(item)) return CBE_CHECK_TOO_LONG;
    if (balanced) return CBE_CHECK_VALID;
  }
}

}  // namespace eqlint
