// The CCBE check case by case through its entry point, and the binaries the parser builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <prolarch/eqlint/eqlint.h>

#include "ccbe_equation.h"

namespace {

std::string Repeat(const std::string& item, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += item;
  return text;
}

struct CcbeCase {
  std::string text;
  int32_t code;
};

const std::vector<CcbeCase> kCcbeCases = {
    {"OR()", 0},
    {"AND()", 0},
    {"NOT()", 1},
    {"NOT(N1Z1)", 0},
    {"OR(N1Z1 N2Z240)", 0},
    {"OR(N1 Z1)", 0},
    {"OR(N1Z1 )", 0},  // a blank before the closing parenthesis
    {"OR(NOT(N1Z1))", 0},
    {"AND(N1Z1 OR(N2Z2 N3Z3) NOT(N4Z4))", 0},
    {"OR(N1Z1) AND(", 0},  // nothing after the outer ")" is read
    {"OR(N1Z241)", 3},
    {"OR(N1Z0)", 3},
    {"OR(N250Z1)", 4},
    {"OR(N0Z1)", 4},
    {"OR(NZ1)", 4},
    {"OR(N1)", 2},
    {"OR(N1Y5)", 2},
    {"OR(N1Z1X)", 9},
    {"OR(N1Z1", 9},   // the zone's digits meet the end of the text
    {"OR(N1Z1 ", 1},  // the end of the text where an item must stand
    {"OR(Z5)", 1},
    {"AND(N1Z1 Z2)", 1},
    {"NOT(N1Z1 N2Z2)", 5},
    {"or(n1z1)", 1},
    {" OR(N1Z1)", 1},
    {"OR( N1Z1)", 1},
    {"OR (N1Z1)", 1},
    {"XOR(N1Z1)", 1},
    {"", 1},
    // Digit runs never wrap into a valid number: 4294967297 is 2^32 + 1.
    {"OR(N4294967297Z1)", 4},
    {"OR(N1Z4294967297)", 3},
    // The binary holds 252 bytes: the start, OR, 83 references and the end fill it.
    {"OR(" + Repeat("N1Z1 ", 83) + ")", 0},
    {"OR(" + Repeat("N1Z1 ", 84) + ")", 1},
    {Repeat("OR(", 125) + Repeat(")", 125), 0},
    {Repeat("OR(", 126) + Repeat(")", 126), 1},
    {Repeat("NOT(", 5000) + "N1Z1" + Repeat(")", 5000), 1},
    {"OR(" + std::string(200, 'A') + "(N1Z1))", 1},
};

TEST(CcbeCheck, GivesTheCodeOfEachCase) {
  for (const CcbeCase& c : kCcbeCases) {
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back('\0');
    EXPECT_EQ(CheckCCBE(text.data()), c.code) << c.text;
    EXPECT_EQ(text[0], '\0') << "the caller's text was not emptied: " << c.text;
  }
  EXPECT_EQ(CheckCCBE(nullptr), 1);
}

struct BinaryCase {
  std::string text;
  std::vector<uint8_t> bytes;
};

const std::vector<BinaryCase> kBinaryCases = {
    {"OR()", {1, 4, 3}},
    {"AND()", {1, 5, 3}},
    {"AND(N1Z5 OR(N2Z3 N2Z4))", {1, 5, 132, 1, 5, 4, 132, 2, 3, 132, 2, 4, 3, 3}},
    {"NOT(N249  Z240)", {1, 6, 132, 249, 240, 3}},
    {"OR(N1Z1) AND(", {1, 4, 132, 1, 1, 3}},
};

TEST(CcbeCheck, BuildsThePanelsBinaryForm) {
  for (const BinaryCase& c : kBinaryCases) {
    CCBE_EQUATION equation;
    binResult result = equation.ParseASCIIEquation(c.text.c_str());
    EXPECT_EQ(std::vector<uint8_t>(result.data, result.data + result.length), c.bytes) << c.text;
  }
  CCBE_EQUATION equation;
  EXPECT_EQ(equation.ParseASCIIEquation("AND(N1Z1 OR(N2Z2 N3Z3) NOT(N4Z4))").length, 19);
}

}  // namespace
