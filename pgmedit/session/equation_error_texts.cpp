#include "session/equation_error_texts.h"

#include <array>

namespace pgmedit {

std::string CbeErrorText(int16_t code) {
  static constexpr std::array<const char*, 13> kTexts = {
      "Invalid CBE Equation.",
      "Missing Left Parentheses in the CBE Equation.",
      "Missing Right Parentheses in the CBE Equation.",
      "CBE Software Zones are restricted to 1-240.",
      "LIB addresses for QZ1190s are restricted from 1-4 in the CBE Equation.",
      "LIB addresses for QX7391s are restricted from 1-10 in the CBE Equation.",
      "Device addresses are restricted from 1-99 in the CBE Equation.",
      "The CBE Equation is too long.",
      "Invalid CBE Delay operator.",
      "CBE Delay parameter too large.",
      "Invalid CBE Control By Time Equation.",
      "CBE start time can not precede stop time.",
      "CBE start / stop time maximum exceeded.",
  };
  if (code < 1 || code > static_cast<int16_t>(kTexts.size())) return {};
  return kTexts[static_cast<size_t>(code - 1)];
}

std::string CcbeErrorText(int16_t code) {
  switch (code) {
    case 1: return "Invalid CCBE Operand.";
    case 2: return "Invalid CCBE Operator.";
    case 3: return "Invalid Zone specified in the CCBE Equation.";
    case 4: return "Invalid Node specified in the CCBE Equation.";
    case 5: return "Invalid CCBE NOT Equation.";
    case 9: return "Space Required after Zone Number in  CCBE Equation.";
    case 98: return "Invalid Binary CCBE Equation.";
    case 99: return "Missing Equation Start parameter in CCBE Equation.";
    default: return "Invalid CCBE Equation.";
  }
}

}  // namespace pgmedit
