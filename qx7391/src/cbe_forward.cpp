// The forward form: a count byte, then zones (one byte) and loop devices (0xFE and a
// two-byte code), then zeros.
#include <algorithm>

#include "cbe_codec.h"
#include "cbe_terms.h"
#include "equation_text.h"

namespace qx7391 {
namespace {

constexpr uint8_t kEmptyFiller = 0xF9;
// Counts from here on mark a record that the panel never programmed.
constexpr uint8_t kUnprogrammedCount = 0xF7;

void WriteEmptyForm(CbeRecord out) {
  out[0] = 0;
  std::fill(out.begin() + 1, out.end(), kEmptyFiller);
}

CBE_ERR Scan(EquationText& text, PanelLayout layout, CbeRecord out, size_t& count) {
  while (true) {
    char c = text.Peek();
    if (c == ' ' || c == '(') {
      text.Advance();
    } else if (c == ')') {
      return CBE_VALID;
    } else if (c == 'Z') {
      text.Advance();
      uint8_t zone = 0;
      if (CBE_ERR code = GetZone(text, zone)) return code;
      // The room is tested before writing: the record holds 13 data bytes.
      if (count + 1 >= CBE_RECORD_SIZE) return CBE_TOO_LONG;
      out[++count] = zone;
    } else if (c == 'L') {
      text.Advance();
      uint16_t device = 0;
      if (CBE_ERR code = CreateDeviceStatusZero(text, layout, device)) return code;
      if (count + 3 >= CBE_RECORD_SIZE) return CBE_TOO_LONG;
      out[++count] = kDeviceMarker;
      out[++count] = static_cast<uint8_t>(device >> 8);
      out[++count] = static_cast<uint8_t>(device & 0xFF);
    } else {
      return CBE_INVALID;
    }
  }
}

}  // namespace

CBE_ERR EncodeForwardCbe(const char* text, PanelLayout layout, CbeRecord out) {
  std::fill(out.begin(), out.end(), 0);
  EquationText copy(text, kForwardTextLimit);
  CBE_ERR code = CBE_VALID;
  size_t count = 0;
  if (layout == PanelLayout::Unsupported) {
    code = CBE_INVALID;
  } else if (copy.TooLong()) {
    code = CBE_TOO_LONG;
  } else if (!copy.Contains('(')) {
    code = CBE_NO_LEFT_PARENTHESIS;
  } else if (!copy.Contains(')')) {
    code = CBE_NO_RIGHT_PARENTHESIS;
  } else {
    code = Scan(copy, layout, out, count);
  }
  if (code != CBE_VALID || count == 0) {
    WriteEmptyForm(out);
  } else {
    out[0] = static_cast<uint8_t>(count);
  }
  return code;
}

void DecodeForwardCbe(ConstCbeRecord binary, PanelLayout layout, BoundedText& out, int32_t* flag) {
  out.Clear();
  size_t count = binary[0];
  // A count that cannot fit the record is read like an unprogrammed one, never past the record.
  bool bad = count >= kUnprogrammedCount || count >= CBE_RECORD_SIZE;
  if (!bad) {
    out.Append("(");
    for (size_t i = 1; i <= count && !bad; ++i) {
      if (binary[i] == kDeviceMarker) {
        if (i + 2 >= CBE_RECORD_SIZE) {
          bad = true;
          break;
        }
        uint16_t device = static_cast<uint16_t>(binary[i + 1] << 8 | binary[i + 2]);
        bad = !DeviceStatusZeroToAscii(device, layout, out);
        i += 2;
      } else {
        out.Append("Z");
        out.AppendNumber(binary[i]);
      }
      out.Append(" ");
    }
    out.Append(")");
  }
  if (bad) {
    out.Clear();
    out.Append("()");
  }
  if (flag != nullptr) *flag = bad ? 1 : 0;
}

}  // namespace qx7391
