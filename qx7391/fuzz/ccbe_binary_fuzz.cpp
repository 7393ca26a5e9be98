// Arbitrary bytes to the CCBE decoder: it reads nothing past the length it is given, writes
// nothing past its text, and gives one of its codes.
#include <cstring>
#include <string>
#include <vector>

#include <prolarch/qx7391/ccbe_err.h>

#include "ccbe_equation.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's length, so that a read past it is caught.
  std::vector<uint8_t> binary(data, data + size);
  try {
    CCBE_EQUATION decoder;
    std::string text = decoder.ParseBinaryEquation(binary.data(), static_cast<int32_t>(binary.size()));
    FUZZ_CHECK(text.size() < CCBE_EQUATION::kTextSize);
  } catch (const ERR_OBJ& error) {
    FUZZ_CHECK(error.code == CCBE_BAD_OPERAND || error.code == CCBE_TOO_LONG || error.code == CCBE_BAD_BINARY ||
               error.code == CCBE_NO_START);
  }
  return 0;
}
