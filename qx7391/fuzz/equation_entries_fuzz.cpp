// Arbitrary text to the editor's equation entries. Each must give one of its codes, write
// nothing past what it promises, and a valid CCBE text must read back to the same binary.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <prolarch/qx7391/ccbe_err.h>
#include <prolarch/qx7391/cbe_err.h>
#include <prolarch/qx7391/equation_entries.h>

#include "ccbe_equation.h"
#include "fuzz_input.h"

namespace {

void CheckReferences(const std::string& text) {
  // Exactly the room the unbounded entry asks for: three per Z and L, and the end mark.
  size_t letters = static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == 'Z' || c == 'L'; }));
  std::vector<int16_t> values(3 * letters + 1);
  ParseAsciiCBE(text.c_str(), values.data());
  std::vector<int16_t> all = ParseAsciiCBEReferences(text.c_str());
  FUZZ_CHECK(all.size() <= values.size());
  FUZZ_CHECK(std::equal(all.begin(), all.end(), values.begin()));
  FUZZ_CHECK(all.back() == -1);

  std::vector<int16_t> bounded(46);
  int32_t triples = ParseAsciiCBEBounded(text.c_str(), bounded.data(), static_cast<int32_t>(bounded.size()));
  FUZZ_CHECK(triples == static_cast<int32_t>(all.size() / 3));
  size_t kept = static_cast<size_t>(std::min(triples, 15));
  FUZZ_CHECK(std::equal(all.begin(), all.begin() + 3 * kept, bounded.begin()));
  FUZZ_CHECK(bounded[3 * kept] == -1);

  int32_t zone = GetFirstZone(text.c_str());
  FUZZ_CHECK(zone >= -1);
}

void CheckCcbe(const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  int32_t code = CheckCCBEEquation(buffer.data());
  FUZZ_CHECK(buffer[0] == '\0');
  static const int32_t kTextCodes[] = {CCBE_VALID, CCBE_BAD_OPERAND, CCBE_NODE_WITHOUT_ZONE, CCBE_BAD_ZONE,
                                       CCBE_BAD_NODE, CCBE_BAD_NOT, CCBE_NO_BLANK_AFTER_ZONE, CCBE_TOO_LONG};
  FUZZ_CHECK(std::find(std::begin(kTextCodes), std::end(kTextCodes), code) != std::end(kTextCodes));
  if (code != CCBE_VALID) return;
  CCBE_EQUATION parser;
  binResult binary = parser.ParseASCIIEquation(text.c_str());
  std::vector<uint8_t> first(binary.data, binary.data + binary.length);
  try {
    CCBE_EQUATION decoder;
    std::string decoded = decoder.ParseBinaryEquation(first.data(), static_cast<int32_t>(first.size()));
    CCBE_EQUATION again;
    binResult second = again.ParseASCIIEquation(decoded.c_str());
    FUZZ_CHECK(std::equal(first.begin(), first.end(), second.data, second.data + second.length));
  } catch (const ERR_OBJ& error) {
    // A valid binary may still hold more text than the text buffer.
    FUZZ_CHECK(error.code == CCBE_TOO_LONG);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int16_t nodeType = static_cast<int16_t>(FuzzNodeType(data[0]));
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.c_str();  // the entries read up to the first zero byte

  CheckReferences(text);
  int32_t forward = CheckForwardCBE(text.c_str(), nodeType);
  int32_t reverse = CheckReverseCBE(text.c_str(), nodeType);
  FUZZ_CHECK(forward >= CBE_VALID && forward <= CBE_TIME_OUT_OF_RANGE);
  FUZZ_CHECK(reverse >= CBE_VALID && reverse <= CBE_TIME_OUT_OF_RANGE);
  // The comparison works with the ten-loop layout: a text equals itself exactly when it is valid there.
  bool reverseForm = data[0] & 1;
  int32_t valid = reverseForm ? CheckReverseCBE(text.c_str(), 3) : CheckForwardCBE(text.c_str(), 3);
  FUZZ_CHECK(CompareCBEEquation(text.c_str(), text.c_str(), reverseForm ? 1 : 0) == (valid == CBE_VALID ? 1 : 0));
  CheckCcbe(text);
  return 0;
}
