// Arbitrary text to the four entry points. Each must stay inside its buffers (the sanitizers
// watch), give only codes of its own table, and empty the caller's text when it checks one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <prolarch/eqlint/eqlint.h>

#include "ccbe_equation.h"

namespace {

// Stops the run with a message; libFuzzer keeps the input that did it.
void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

bool OneOf(int32_t code, std::initializer_list<int32_t> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A fresh copy for each check, as each one empties its text.
std::vector<char> Copy(const std::string& text) { return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1); }

void FuzzParse(const std::string& text) {
  // Exactly the documented room, so that a write past it is caught.
  std::vector<int16_t> values(EQLINT_REFERENCE_CAPACITY, 0x5A5A);
  int32_t count = ParseAsciiCBE(text.c_str(), values.data());
  if (count == EQLINT_TOO_MANY_REFERENCES) {
    Require(values[0] == -1, "a refused list reads as empty");
    return;
  }
  Require(count >= 0 && count % 2 == 0 && count < EQLINT_REFERENCE_CAPACITY, "count of pairs within the room");
  Require(values[count] == -1, "the list ends with -1");
  Require(std::none_of(values.begin(), values.begin() + count, [](int16_t v) { return v < 0; }), "no negative value");
}

void FuzzCheck(int32_t (*check)(char*), const std::string& text, std::initializer_list<int32_t> codes) {
  std::vector<char> copy = Copy(text);
  Require(OneOf(check(copy.data()), codes), "a code of the check's table");
  Require(copy[0] == '\0', "the caller's text is emptied");
}

// A text the CCBE check accepts has a binary that reads back as a text of the same binary
// (when that text fits the decoder's buffer, which a long binary's text may not).
void FuzzCcbeBinary(const std::string& text) {
  std::vector<char> copy = Copy(text);
  if (CheckCCBE(copy.data()) != 0) return;
  CCBE_EQUATION encoder;
  binResult binary = encoder.ParseASCIIEquation(text.c_str());
  std::string decoded;
  try {
    CCBE_EQUATION decoder;
    decoded = decoder.ParseBinaryEquation(binary.data, binary.length);
  } catch (const ERR_OBJ& error) {
    Require(error.code == CCBE_TOO_LONG, "a binary of a valid text decodes");
    return;
  }
  CCBE_EQUATION again;
  binResult second = again.ParseASCIIEquation(decoded.c_str());
  Require(std::equal(binary.data, binary.data + binary.length, second.data, second.data + second.length),
          "the decoded text parses to the same binary");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The text ends at the first zero byte, as a C string does.
  std::string text(reinterpret_cast<const char*>(data), size);
  FuzzParse(text);
  FuzzCheck(CheckForwardCBE, text, {0, 60, 62, 63, 68, 70, 71});
  FuzzCheck(CheckReverseCBE, text, {0, 60, 62, 63, 68, 70, 71, 125, 127, 236, 257, 258});
  FuzzCheck(CheckCCBE, text, {0, 1, 2, 3, 4, 5, 9});
  FuzzCcbeBinary(text);
  return 0;
}
