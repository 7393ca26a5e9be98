#pragma once
#include <cstdint>
#include <string>

// The editor's messages for the result codes of the equation checkers.
namespace pgmedit {

// The text of a CBE check code 1 to 13; the empty text for 0 and every other code.
std::string CbeErrorText(int16_t code);
// The text of a CCBE parse code; "Invalid CCBE Equation." for every code it does not name.
std::string CcbeErrorText(int16_t code);

}  // namespace pgmedit
