#include "ccbe_check.h"

#include "ccbe_equation.h"

namespace eqlint {

CCBE_CHECK_ERR CheckCcbeText(const char* text) noexcept {
  try {
    CCBE_EQUATION equation;
    equation.ParseASCIIEquation(text);
    return CCBE_CHECK_VALID;
  } catch (const ERR_OBJ& error) {
    // The shared parser's own code for a binary that outgrows its buffer is not one of this
    // library's: here a text too long to parse is an invalid operand, like any other text
    // that does not parse. The text direction throws no other code outside this table.
    return error.code == CCBE_TOO_LONG ? CCBE_CHECK_BAD_OPERAND : static_cast<CCBE_CHECK_ERR>(error.code);
  } catch (...) {
    // Out of memory for an operator object: the text was not shown to be valid.
    return CCBE_CHECK_BAD_OPERAND;
  }
}

}  // namespace eqlint
