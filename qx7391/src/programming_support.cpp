#include <prolarch/qx7391/programming_support.h>

#include <array>
#include <cstring>

#include "bounded_text.h"
#include "cbe_codec.h"
#include "digit_run.h"
#include "panel_layout.h"

using qx7391::BoundedText;
using qx7391::LayoutOfNodeType;

QX7391_PROGRAMMING_SUPPORT::QX7391_PROGRAMMING_SUPPORT(KELVA_NODE nodeType) : nodeType_(nodeType), text_{} {}

QX7391_PROGRAMMING_SUPPORT::~QX7391_PROGRAMMING_SUPPORT() = default;

int32_t QX7391_PROGRAMMING_SUPPORT::AsciiToForwardCBE(const char* text, CbeRecord out) const {
  return qx7391::EncodeForwardCbe(text, LayoutOfNodeType(nodeType_), out);
}

int32_t QX7391_PROGRAMMING_SUPPORT::AsciiToReverseCBE(const char* text, CbeRecord out) const {
  return qx7391::EncodeReverseCbe(text, LayoutOfNodeType(nodeType_), out);
}

const char* QX7391_PROGRAMMING_SUPPORT::ForwardCBEToAscii(ConstCbeRecord binary, int32_t* flag) {
  BoundedText out(text_, sizeof text_);
  qx7391::DecodeForwardCbe(binary, LayoutOfNodeType(nodeType_), out, flag);
  return text_;
}

const char* QX7391_PROGRAMMING_SUPPORT::ReverseCBEToAscii(ConstCbeRecord binary, int32_t* flag) {
  BoundedText out(text_, sizeof text_);
  qx7391::DecodeReverseCbe(binary, LayoutOfNodeType(nodeType_), out, flag);
  return text_;
}

bool QX7391_PROGRAMMING_SUPPORT::CompareCBE(const char* a, const char* b, int16_t mode) const {
  std::array<uint8_t, CBE_RECORD_SIZE> binaryA{};
  std::array<uint8_t, CBE_RECORD_SIZE> binaryB{};
  bool reverse = mode > 0;
  int32_t codeA = reverse ? AsciiToReverseCBE(a, binaryA) : AsciiToForwardCBE(a, binaryA);
  int32_t codeB = reverse ? AsciiToReverseCBE(b, binaryB) : AsciiToForwardCBE(b, binaryB);
  return codeA == CBE_VALID && codeB == CBE_VALID && binaryA == binaryB;
}

uint8_t QX7391_PROGRAMMING_SUPPORT::GetFirstZoneInAsciiCBE(const char* text) const {
  if (text == nullptr) return 0;
  for (const char* z = text; (z = std::strpbrk(z, "Zz")) != nullptr; ++z) {
    if (z > text && (z[-1] == 'X' || z[-1] == 'x')) continue;
    const char* digits = z + 1;
    int32_t zone = qx7391::ReadDigitRun(digits).value;
    return zone >= 1 && zone <= 240 ? static_cast<uint8_t>(zone) : 0;
  }
  return 0;
}
