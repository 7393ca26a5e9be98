// The CCBE parser: text to binary with its codes, and binary back to text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ccbe_equation.h"

namespace {

std::vector<uint8_t> BytesOf(const std::string& hex) {
  std::vector<uint8_t> bytes;
  std::istringstream in(hex);
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct ParseOutcome {
  uint32_t code = 0;
  std::vector<uint8_t> binary;
};

ParseOutcome ParseText(const std::string& text) {
  ParseOutcome outcome;
  try {
    CCBE_EQUATION equation;
    binResult result = equation.ParseASCIIEquation(text.c_str());
    outcome.binary.assign(result.data, result.data + result.length);
  } catch (const ERR_OBJ& error) {
    outcome.code = error.code;
  }
  return outcome;
}

struct TextCase {
  std::string text;
  uint32_t code;
  std::string binary;  // for code 0
};

TEST(CcbeText, TableOfCases) {
  const std::vector<TextCase> cases = {
      {"OR(N1Z5 AND(N2 Z6 N3Z7))", 0, "01 04 84 01 05 05 84 02 06 84 03 07 03 03"},
      {"OR()", 0, "01 04 03"},
      {"AND()", 0, "01 05 03"},
      {"OR(N1 Z5)", 0, "01 04 84 01 05 03"},
      {"OR(N1Z5) junk", 0, "01 04 84 01 05 03"},
      {"NOT(N1Z1)", 0, "01 06 84 01 01 03"},
      {"NOT(OR(N1Z1 N2Z2))", 0, "01 06 04 84 01 01 84 02 02 03 03"},
      {"OR(NOT(N249Z240) )", 0, "01 04 06 84 F9 F0 03 03"},
      {"OR(N0001Z0005)", 0, "01 04 84 01 05 03"},
      {"NOT()", 1, ""},
      {"OR(Z5)", 1, ""},
      {"or(N1Z5)", 1, ""},
      {" OR(N1Z5)", 1, ""},
      {"AND (N1Z1)", 1, ""},
      {"XOR(N1Z1)", 1, ""},
      {"", 1, ""},
      {"OR(N1Z5 ", 1, ""},
      {"OR(N1Y5)", 2, ""},
      {"OR(N1 5)", 2, ""},
      {"OR(N1Z241)", 3, ""},
      {"OR(N1Z0)", 3, ""},
      {"OR(N1Z)", 3, ""},
      {"OR(N1Z99999999999)", 3, ""},
      {"OR(N250Z1)", 4, ""},
      {"OR(N0Z1)", 4, ""},
      {"OR(NZ1)", 4, ""},
      {"OR(N99999999999Z1)", 4, ""},
      {"NOT(N1Z1 N2Z2)", 5, ""},
      {"NOT(N1Z1 ", 5, ""},
      {"NOT(N1Z1", 9, ""},
      {"OR(N1Z5X)", 9, ""},
      {"OR(N1Z5", 9, ""},
      // The binary holds 252 bytes: 83 references fit an OR group, 84 do not.
      {"OR(" + Repeat("N1Z1 ", 84) + ")", 10, ""},
      {Repeat("OR(", 300), 10, ""},
  };
  for (const TextCase& c : cases) {
    ParseOutcome outcome = ParseText(c.text);
    EXPECT_EQ(outcome.code, c.code) << c.text;
    if (c.code == 0) {
      EXPECT_EQ(outcome.binary, BytesOf(c.binary)) << c.text;
    }
  }
  ParseOutcome full = ParseText("OR(" + Repeat("N1Z1 ", 83) + ")");
  EXPECT_EQ(full.code, 0u);
  EXPECT_EQ(full.binary.size(), 252u);
}

TEST(CcbeText, NullTextIsEmpty) {
  CCBE_EQUATION equation;
  try {
    equation.ParseASCIIEquation(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const ERR_OBJ& error) {
    EXPECT_EQ(error.code, 1u);
  }
}

struct BinaryCase {
  std::string binary;
  uint32_t code;
  std::string text;  // for code 0
};

TEST(CcbeBinary, TableOfCases) {
  std::string longest = "01 04" + Repeat(" 84 F9 F0", 83) + " 03";
  const std::vector<BinaryCase> cases = {
      {"01 04 84 01 05 05 84 02 06 84 03 07 03 03", 0, "OR(N1Z5 AND(N2Z6 N3Z7)) "},
      {"01 05 84 02 06 04 84 03 07 03 03", 0, "AND(N2Z6 OR(N3Z7)) "},
      {"01 04 03", 0, "OR()"},
      {"01 06 84 01 01 03", 0, "NOT(N1Z1) "},
      {"01 04 03 FF FF", 0, "OR()"},
      {"04 84 01 05 03", 99, ""},
      {"", 99, ""},
      {"01 07", 1, ""},
      {"01 06 03", 1, ""},
      {"01", 98, ""},
      {"01 04 84 01", 98, ""},
      {"01 04 84 01 05", 98, ""},
      {"01 06 84 01 05 84 02 06 03", 98, ""},
      {"01 06", 98, ""},
      // 83 references of nine characters each need more than the 255 characters of the text.
      {longest, 10, ""},
  };
  for (const BinaryCase& c : cases) {
    std::vector<uint8_t> binary = BytesOf(c.binary);
    // On the heap at its own length, so that a read past it is caught.
    std::vector<uint8_t> exact(binary.begin(), binary.end());
    try {
      CCBE_EQUATION equation;
      std::string text = equation.ParseBinaryEquation(exact.data(), static_cast<int32_t>(exact.size()));
      EXPECT_EQ(c.code, 0u) << c.binary;
      EXPECT_EQ(text, c.text) << c.binary;
    } catch (const ERR_OBJ& error) {
      EXPECT_EQ(error.code, c.code) << c.binary;
    }
  }
}

TEST(CcbeBinary, TextsReadBackToTheSameBinary) {
  const char* texts[] = {"OR(N1Z5 AND(N2 Z6 N3Z7))", "NOT(OR(N1Z1 N2Z2))", "AND()", "OR(NOT(N3Z9) AND(N4Z1))"};
  for (const char* text : texts) {
    ParseOutcome first = ParseText(text);
    ASSERT_EQ(first.code, 0u) << text;
    CCBE_EQUATION decoder;
    std::string decoded = decoder.ParseBinaryEquation(first.binary.data(), static_cast<int32_t>(first.binary.size()));
    EXPECT_EQ(ParseText(decoded).binary, first.binary) << text << " -> " << decoded;
  }
}

}  // namespace
