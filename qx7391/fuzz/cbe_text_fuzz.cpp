// Arbitrary text to the CBE encoders. A valid text must decode to a text that encodes to the
// same record again; any other text must leave the empty form.
#include <array>
#include <cstring>
#include <string>

#include <prolarch/qx7391/programming_support.h>

#include "fuzz_input.h"

namespace {

using Record = std::array<uint8_t, CBE_RECORD_SIZE>;

int32_t Encode(QX7391_PROGRAMMING_SUPPORT& support, bool reverse, const char* text, Record& out) {
  return reverse ? support.AsciiToReverseCBE(text, out) : support.AsciiToForwardCBE(text, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool reverse = data[0] & 1;
  QX7391_PROGRAMMING_SUPPORT support(FuzzNodeType(data[0]));
  // The text ends at the first zero byte, as a C string does.
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  Record first;
  first.fill(0xAA);
  int32_t code = Encode(support, reverse, text.c_str(), first);
  FUZZ_CHECK(code >= CBE_VALID && code <= CBE_TIME_OUT_OF_RANGE);
  if (code != CBE_VALID) {
    static const Record kEmptyForward = {0x00, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9,
                                         0xF9, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9};
    static const Record kEmptyReverse = {0xFC, 0xF9};
    FUZZ_CHECK(first == (reverse ? kEmptyReverse : kEmptyForward));
    return 0;
  }
  int32_t flag = -1;
  std::string decoded = reverse ? support.ReverseCBEToAscii(first, &flag) : support.ForwardCBEToAscii(first, &flag);
  FUZZ_CHECK(flag == (reverse ? 1 : 0));
  Record second{};
  FUZZ_CHECK(Encode(support, reverse, decoded.c_str(), second) == CBE_VALID);
  FUZZ_CHECK(second == first);
  FUZZ_CHECK(support.CompareCBE(text.c_str(), decoded.c_str(), reverse ? 1 : 0));
  return 0;
}
