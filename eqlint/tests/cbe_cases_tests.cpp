// The two CBE checks case by case, through the entry points, and the scratch binary they build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <prolarch/eqlint/eqlint.h>

#include "cbe_check.h"

namespace {

enum class Form { Forward, Reverse };

struct CheckCase {
  Form form;
  std::string text;
  int32_t code;
};

std::string Repeat(const std::string& item, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += item;
  return text;
}

const std::vector<CheckCase> kCheckCases = {
    // Forward: a parenthesised list of zones and modules.
    {Form::Forward, "()", 0},
    {Form::Forward, "", 68},
    {Form::Forward, "  (z1 l1m2)", 0},
    {Form::Forward, "(Z1 L1D2)", 68},  // detectors are not forward items
    {Form::Forward, "(Z240 L10M99)", 0},
    {Form::Forward, "(Z241)", 63},
    {Form::Forward, "(Z0)", 63},
    {Form::Forward, "(Z0001)", 0},
    {Form::Forward, "(Z)", 68},
    {Form::Forward, "(Z00123)", 68},  // four digits make the zone, the fifth is no item
    {Form::Forward, "(L11M1)", 60},
    {Form::Forward, "(LM1)", 60},
    {Form::Forward, "(L11X1)", 60},
    {Form::Forward, "(L1M100)", 62},
    {Form::Forward, "(L1M)", 62},
    {Form::Forward, "(L1X1)", 71},
    {Form::Forward, "(Z1", 68},
    {Form::Forward, "(Z1 (Z2))", 68},
    {Form::Forward, "(DEL(0.0.1 ))", 68},
    {Form::Forward, "(Z1) Z999", 0},  // nothing after the balancing ")" is read
    {Form::Forward, "Z1)", 68},       // without an opening nothing balances
    {Form::Forward, "Z241)", 63},
    {Form::Forward, Repeat("Z1 ", 14), 70},
    {Form::Forward, "(" + Repeat("Z1 ", 13) + ")", 0},
    {Form::Forward, "(" + Repeat("Z1 ", 14) + ")", 70},
    {Form::Forward, "(" + Repeat("L1M1 ", 4) + "Z1)", 0},
    {Form::Forward, "(" + Repeat("L1M1 ", 4) + "Z1 Z2)", 70},
    {Form::Forward, "(" + Repeat("L1M1 ", 5) + ")", 70},
    {Form::Forward, "(" + Repeat("Z1 ", 12) + "L1M1)", 70},  // a module that does not fit whole
    {Form::Forward, "(" + Repeat("Z1 ", 13) + "Z999)", 63},  // a bad item still gives its own code
    // Digit runs never wrap into a valid number: 4294967297 is 2^32 + 1.
    {Form::Forward, "(L4294967297M1)", 60},
    {Form::Forward, "(L1M4294967297)", 62},
    {Form::Forward, "(L00000000001M1)", 0},
    {Form::Forward, "(L000000000001M1)", 60},
    // The working copy holds 383 characters.
    {Form::Forward, "(" + std::string(381, ' ') + ")", 0},
    {Form::Forward, "(" + std::string(382, ' ') + ")", 70},

    // Reverse: operators counted, not tested, over zones, devices, delays and windows.
    {Form::Reverse, "()", 0},
    {Form::Reverse, "", 68},
    {Form::Reverse, "(Z1 L1D2)", 0},
    {Form::Reverse, "or (z1 l10m99)", 0},
    {Form::Reverse, "AND(Z1 NOT(Z2))", 0},
    {Form::Reverse, "NOT(Z1 Z2)", 0},
    {Form::Reverse, "XZONE(Z6)", 0},
    {Form::Reverse, "XZON(Z6)", 68},
    {Form::Reverse, "ORZ1)", 68},
    {Form::Reverse, "OR(Z1", 68},
    {Form::Reverse, "Z1 (Z2)", 0},  // items may stand before the first opening
    {Form::Reverse, "Z1", 68},
    {Form::Reverse, "(Z1)) Q", 0},
    {Form::Reverse, "(L11D1)", 60},
    {Form::Reverse, "(L1D0)", 62},
    {Form::Reverse, "(L1Q1)", 71},
    {Form::Reverse, "(Z241)", 63},
    {Form::Reverse, "(Z)", 68},
    {Form::Reverse, "(1)", 68},
    {Form::Reverse, "(" + Repeat("Z1 ", 12) + ")", 0},
    {Form::Reverse, "(" + Repeat("Z1 ", 13) + ")", 70},
    {Form::Reverse, "AND(L1D1 L1D2 L1D3 L1D4)", 0},
    {Form::Reverse, "AND(L1D1 L1D2 L1D3 L1D4 Z1)", 70},
    {Form::Reverse, "DEL(0.0.30 Z1 Z2 Z3 Z4 Z5 Z6)", 0},
    {Form::Reverse, "DEL(0.0.30 Z1 Z2 Z3 Z4 Z5 Z6 Z7)", 70},
    {Form::Reverse, "AND(DEL(0.0.1 ) TIM(MO))", 70},  // the second timed item does not fit whole
    {Form::Reverse, "(" + std::string(253, ' ') + ")", 0},
    {Form::Reverse, "(" + std::string(254, ' ') + ")", 70},
    // Delays.
    {Form::Reverse, "DEL(0.0.30)", 68},  // the blank after the seconds is required
    {Form::Reverse, "DEL(0.0.30 )", 0},
    {Form::Reverse, "SDEL(0.1.0 0.0.30 )", 0},
    {Form::Reverse, "DEL (  99.59.59 99.59.59 Z1)", 0},
    {Form::Reverse, "DEL(" + std::string(10, ' ') + "0.0.1 )", 0},
    {Form::Reverse, "DEL(" + std::string(11, ' ') + "0.0.1 )", 68},
    {Form::Reverse, "DEL(0.60.0 )", 127},
    {Form::Reverse, "DEL(0.0.60 )", 127},
    {Form::Reverse, "DEL(0.0.1 0.0.60 )", 127},
    {Form::Reverse, "DEL(100.0.0 )", 68},
    {Form::Reverse, "DEL(.0.1 )", 68},
    {Form::Reverse, "DEL(0.0 )", 68},
    {Form::Reverse, "DELAY(0.0.1 )", 125},
    {Form::Reverse, "SDE(0.0.1 )", 125},
    // Time windows.
    {Form::Reverse, "TIM(MO TU 8.00 17.00)", 0},
    {Form::Reverse, "TIM(MOTU 8.00 17.00)", 0},
    {Form::Reverse, "TIM(8.00 17.00)", 0},
    {Form::Reverse, "TIM (8.00   17.00 Z1)", 0},
    {Form::Reverse, "TIM(SU 8.00 17.00Z1)", 0},
    {Form::Reverse, "TIM(MO)", 0},
    {Form::Reverse, "TIM(MO 0.00 24.00)", 0},
    {Form::Reverse, "TIM(17.00 8.00)", 257},
    {Form::Reverse, "TIM(8.00 8.00)", 257},
    {Form::Reverse, "TIM(MO 24.30 24.40)", 258},
    {Form::Reverse, "TIM(MO 8.60 9.00)", 258},
    {Form::Reverse, "TIM(MO 8.00 25.00)", 258},
    {Form::Reverse, "TIM(8.00)", 68},
    {Form::Reverse, "TIM(8.00 Z1)", 68},
    {Form::Reverse, "TIM(12-25 8.00 9.00)", 236},
    {Form::Reverse, "TIM(12-25- 8.00 9.00)", 0},
    {Form::Reverse, "TIM(12-25-99 8.00 9.00)", 0},
    {Form::Reverse, "TIM(12-25-)", 0},
    {Form::Reverse, "TIM(13-1-)", 236},
    {Form::Reverse, "TIM(0-1-)", 236},
    {Form::Reverse, "TIM(1-32-)", 236},
    {Form::Reverse, "TIM(1--)", 236},
    {Form::Reverse, "TIM(1X-1-)", 236},
    {Form::Reverse, "TIM(-- 8.00 9.00)", 0},
    {Form::Reverse, "TIM(--)", 68},
    {Form::Reverse, "TIM(- 8.00 9.00)", 68},
    {Form::Reverse, "TIM(XX)", 236},
    {Form::Reverse, "TIM()", 236},
    {Form::Reverse, "TIME(MO)", 236},
    {Form::Reverse, "T(Z1)", 236},
};

TEST(CbeChecks, GiveTheCodeOfEachCase) {
  for (const CheckCase& c : kCheckCases) {
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back('\0');
    int32_t code = c.form == Form::Forward ? CheckForwardCBE(text.data()) : CheckReverseCBE(text.data());
    EXPECT_EQ(code, c.code) << (c.form == Form::Forward ? "forward " : "reverse ") << c.text;
    EXPECT_EQ(text[0], '\0') << "the caller's text was not emptied: " << c.text;
  }
}

TEST(CbeChecks, TakeANullTextAsEmpty) {
  EXPECT_EQ(CheckForwardCBE(nullptr), 68);
  EXPECT_EQ(CheckReverseCBE(nullptr), 68);
}

struct BinaryCase {
  Form form;
  std::string text;
  std::vector<uint8_t> bytes;  // the whole record; the rest stays 0
};

const std::vector<BinaryCase> kBinaryCases = {
    {Form::Forward, "(z1 l1m2)", {4, 0x01, 0xFE, 0xE9, 0xCF}},
    {Form::Forward, "(L10M99 Z240)", {4, 0xFE, 0xED, 0xAB, 0xF0}},
    {Form::Forward, "()", {0}},
    {Form::Reverse, "AND(Z1 NOT(Z2))", {0xFD, 0x01, 0xFB, 0x02, 0xF9, 0xF9}},
    {Form::Reverse, "XZONE(L1D1)", {0xFA, 0xFE, 0xE5, 0xF0, 0xF9}},
    {Form::Reverse, "DEL(0.0.30 Z5)", {0xF8, 0x00, 0x00, 0x1E, 0xF0, 0x00, 0x00, 0x05, 0xF9}},
    {Form::Reverse, "SDEL(18.12.20 0.0.10 )", {0xF6, 0x01, 0x00, 0x04, 0x01, 0x00, 0x0E, 0xF9}},
    {Form::Reverse, "TIM(SU SA 8.00 17.30)", {0xF7, 0xFF, 0x82, 8, 0, 17, 30, 0xF9}},
    {Form::Reverse, "TIM(SUSA)", {0xF7, 0xFF, 0x82, 0, 0, 24, 0, 0xF9}},
    {Form::Reverse, "TIM(12-25-)", {0xF7, 0xCC, 0x80, 0, 0, 24, 0, 0xF9}},
    {Form::Reverse, "TIM(-- 8.00 9.00)", {0xF7, 0x00, 0x7F, 8, 0, 9, 0, 0xF9}},
};

TEST(CbeChecks, BuildThePanelsBinaryForm) {
  for (const BinaryCase& c : kBinaryCases) {
    eqlint::CbeBinary binary = c.form == Form::Forward ? eqlint::CbeBinary::Forward() : eqlint::CbeBinary::Reverse();
    auto code = c.form == Form::Forward ? eqlint::AsciiToForwardCBE(c.text.c_str(), binary)
                                        : eqlint::AsciiToReverseCBE(c.text.c_str(), binary);
    ASSERT_EQ(code, 0) << c.text;
    std::vector<uint8_t> expected = c.bytes;
    expected.resize(eqlint::CbeBinary::kSize, 0);
    EXPECT_EQ(std::vector<uint8_t>(binary.Bytes().begin(), binary.Bytes().end()), expected) << c.text;
  }
}

}  // namespace
