// The CBE language case by case: text to record with its code, and record to text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <prolarch/qx7391/programming_support.h>

#include "record_bytes.h"

namespace {

enum class Form { Forward, Reverse };

struct EncodeCase {
  Form form;
  int32_t nodeType;
  std::string text;
  int32_t code;
  std::string bytes;  // expected record; empty: the form's empty record
};

std::string Fill(const std::string& item, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += item;
  return text;
}

const std::vector<EncodeCase> kEncodeCases = {
    // Forward: zones and loop devices, in the order written.
    {Form::Forward, 3, "(z1 l1d1)", 0, "04 01 FE E5 F0"},
    {Form::Forward, 3, "()", 0, ""},
    {Form::Forward, 3, "  ( Z240 L10M99 )", 0, "04 F0 FE ED AB"},
    {Form::Forward, 3, "(L1M1)", 0, "03 FE E9 CE"},
    {Form::Forward, 4, "(L1M1)", 0, "03 FE E7 7C"},
    {Form::Forward, 3, "(L5D1)", 0, "03 FE E7 7C"},
    {Form::Forward, 4, "(L4M99)", 0, "03 FE E9 07"},
    {Form::Forward, 3, "(Z1) Z2", 0, "01 01"},
    {Form::Forward, 3, "(Z0012)", 0, "01 0C"},
    {Form::Forward, 3, "(Z1", 3, ""},
    {Form::Forward, 3, "Z1)", 2, ""},
    {Form::Forward, 3, "", 2, ""},
    {Form::Forward, 3, "(Z241)", 4, ""},
    {Form::Forward, 3, "(Z0)", 4, ""},
    {Form::Forward, 3, "(Z )", 4, ""},
    {Form::Forward, 3, "(Z12345)", 4, ""},
    {Form::Forward, 3, "(Z01201)", 1, ""},  // four digits read, the fifth is a term of its own
    {Form::Forward, 3, "(L11D1)", 6, ""},
    {Form::Forward, 4, "(L11D1)", 5, ""},
    {Form::Forward, 4, "(L5D1)", 5, ""},
    {Form::Forward, 3, "(LD1)", 6, ""},
    {Form::Forward, 3, "(L99999999999999999999D1)", 6, ""},
    {Form::Forward, 3, "(L1X1)", 1, ""},
    {Form::Forward, 3, "(L1D100)", 7, ""},
    {Form::Forward, 3, "(L1D)", 7, ""},
    {Form::Forward, 3, "(L1D99999999999999999999)", 7, ""},
    {Form::Forward, 3, "(Z1 Q)", 1, ""},
    {Form::Forward, 3, "(" + Fill("Z1 ", 13) + ")", 0, "0D 01 01 01 01 01 01 01 01 01 01 01 01 01"},
    {Form::Forward, 3, "(" + Fill("Z1 ", 14) + ")", 8, ""},
    {Form::Forward, 3, "(" + Fill("L1D1 ", 4) + "Z2)", 0, "0D FE E5 F0 FE E5 F0 FE E5 F0 FE E5 F0 02"},
    {Form::Forward, 3, "(" + Fill("L1D1 ", 5) + ")", 8, ""},
    // The room is tested before a term is written, and a bad term still gives its own code.
    {Form::Forward, 3, "(" + Fill("Z1 ", 12) + "L1D1)", 8, ""},
    {Form::Forward, 3, "(" + Fill("Z1 ", 13) + "Z999)", 4, ""},
    {Form::Forward, 3, "(" + std::string(397, ' ') + ")", 0, ""},
    {Form::Forward, 3, "(" + std::string(398, ' ') + ")", 8, ""},
    {Form::Forward, 5, "(Z1)", 1, ""},
    {Form::Forward, 0, "()", 1, ""},

    // Reverse: one group in prefix order.
    {Form::Reverse, 3, "OR()", 0, "FC F9"},
    {Form::Reverse, 3, "()", 0, "FC F9"},
    {Form::Reverse, 3, "or(z1 l1d1)", 0, "FC 01 FE E5 F0 F9"},
    {Form::Reverse, 3, "OR(Z1 Z2) Z3", 0, "FC 01 02 F9"},
    {Form::Reverse, 3, "AND(OR(Z1)Z2)", 0, "FD FC 01 F9 02 F9"},
    {Form::Reverse, 4, "AND(L4M99 Z2)", 0, "FD FE E9 07 02 F9"},
    {Form::Reverse, 4, "OR(L5D1)", 5, ""},
    {Form::Reverse, 3, "OR(L11D1)", 6, ""},
    {Form::Reverse, 3, "OR(L1D0)", 7, ""},
    {Form::Reverse, 3, "OR(Z241)", 4, ""},
    {Form::Reverse, 3, "XZONE(Z12 Z3)", 0, "FA 0C 03 F9"},
    {Form::Reverse, 3, "NOT(Z1 Z2)", 1, ""},
    {Form::Reverse, 3, "NOT(Z1 OR(Z2))", 1, ""},
    {Form::Reverse, 3, "NOT(AND(Z1 Z2))", 0, "FB FD 01 02 F9 F9"},
    {Form::Reverse, 3, "NOT(L1D1)", 0, "FB FE E5 F0 F9"},
    {Form::Reverse, 3, "NOT()", 0, "FB F9"},
    {Form::Reverse, 3, "OR(NOT(Z1) NOT(Z2))", 0, "FC FB 01 F9 FB 02 F9 F9"},
    {Form::Reverse, 3, "NOT(NOT(Z1 Z2))", 1, ""},
    {Form::Reverse, 3, "OR (Z1)", 1, ""},
    {Form::Reverse, 3, "ORZ1)", 1, ""},
    {Form::Reverse, 3, "XOR(Z1)", 1, ""},
    {Form::Reverse, 3, "B(Z1)", 1, ""},
    {Form::Reverse, 3, "OR(Z1", 1, ""},
    {Form::Reverse, 3, "", 1, ""},
    // A zone or a ")" outside the group would leave a record that reads otherwise.
    {Form::Reverse, 3, "Z1", 1, ""},
    {Form::Reverse, 3, "Z1 OR(Z2)", 1, ""},
    {Form::Reverse, 3, ")(Z1))", 1, ""},
    {Form::Reverse, 3, "OR(" + Fill("Z1 ", 12) + ")", 0, "FC 01 01 01 01 01 01 01 01 01 01 01 01 F9"},
    {Form::Reverse, 3, "OR(" + Fill("Z1 ", 13) + ")", 8, ""},
    {Form::Reverse, 3, "OR(" + Fill("L1D1 ", 4) + ")", 0, "FC FE E5 F0 FE E5 F0 FE E5 F0 FE E5 F0 F9"},
    {Form::Reverse, 3, "OR(" + Fill("L1D1 ", 4) + "Z1)", 8, ""},
    {Form::Reverse, 3, "AND(TIM(SU 1.00 2.00 DEL(0.0.1 Z1)))", 8, ""},
    {Form::Reverse, 3, "OR(" + std::string(95, ' ') + ")", 0, "FC F9"},
    {Form::Reverse, 3, "OR(" + std::string(96, ' ') + ")", 8, ""},
    {Form::Reverse, 7, "OR()", 1, ""},
    // DEL and SDEL: start, then an optional duration; the stop is start plus duration.
    {Form::Reverse, 3, "DEL(0.0.30 Z5)", 0, "F8 00 00 1E F0 00 00 05 F9"},
    {Form::Reverse, 3, "DEL(0.0.30 0.1.0 Z5)", 0, "F8 00 00 1E 00 00 5A 05 F9"},
    {Form::Reverse, 3, "DEL(0.0.30 0.0.0 Z5)", 0, "F8 00 00 1E F0 00 00 05 F9"},
    {Form::Reverse, 3, "DEL(  00.00.30   Z5)", 0, "F8 00 00 1E F0 00 00 05 F9"},
    {Form::Reverse, 3, "SDEL(18.12.20 Z1)", 0, "F6 01 00 04 F0 00 00 01 F9"},
    {Form::Reverse, 3, "DEL(255.59.59 Z1)", 0, "F8 0E 0F FF F0 00 00 01 F9"},
    {Form::Reverse, 3, "DEL(0.0.30 )", 0, "F8 00 00 1E F0 00 00 F9"},
    {Form::Reverse, 3, "DEL(0.0.30Z5)", 1, ""},
    {Form::Reverse, 3, "DEL(0.0 Z5)", 1, ""},
    {Form::Reverse, 3, "DEL(1234.0.0 Z5)", 1, ""},
    {Form::Reverse, 3, "DEL(Z5)", 1, ""},
    {Form::Reverse, 3, "DEL(255.59.59 0.0.1 Z1)", 10, ""},
    {Form::Reverse, 3, "DEL(256.0.0 Z1)", 10, ""},
    {Form::Reverse, 3, "DEL(0.60.0 Z1)", 11, ""},
    {Form::Reverse, 3, "SDEL(0.0.1 0.0.60 Z1)", 11, ""},
    {Form::Reverse, 3, "DELAY(0.0.1 Z1)", 9, ""},
    {Form::Reverse, 3, "OR(SD(0.0.1 Z1))", 9, ""},
    // TIM: days, a date, or a time alone, then the window.
    {Form::Reverse, 3, "TIM(SU SA 8.00 17.30)", 0, "F7 FF 82 E8 00 F1 1E F9"},
    {Form::Reverse, 3, "TIM(SU 08.00 17.00Z1)", 0, "F7 FF 80 E8 00 F1 00 01 F9"},
    {Form::Reverse, 3, "TIM(MO TU WE TR FR Z1)", 0, "F7 FF 7C E0 00 F8 00 01 F9"},
    // Day names are two-character tokens: they need no blank between them.
    {Form::Reverse, 3, "TIM(SUSA)", 0, "F7 FF 82 E0 00 F8 00 F9"},
    {Form::Reverse, 3, "TIM(MOTU  WE8.00 17.30)", 0, "F7 FF 70 E8 00 F1 1E F9"},
    {Form::Reverse, 3, "TIM(SUN)", 1, ""},
    {Form::Reverse, 3, "TIM(12-25-)", 0, "F7 CC FF E0 00 F8 00 F9"},
    {Form::Reverse, 3, "TIM(1-1-05 0.00 24.00)", 0, "F7 10 85 E0 00 F8 00 F9"},
    {Form::Reverse, 3, "TIM(-- 8.00 9.00)", 0, "F7 00 7F E8 00 E9 00 F9"},
    {Form::Reverse, 3, "TIM(8.00 9.00)", 0, "F7 00 7F E8 00 E9 00 F9"},
    {Form::Reverse, 3, "TIM(SU 9.00 8.00)", 12, ""},
    {Form::Reverse, 3, "TIM(SU 8.00 8.00)", 12, ""},
    {Form::Reverse, 3, "TIM(SU 24.30 24.40)", 13, ""},
    {Form::Reverse, 3, "TIM(SU 8.60 9.00)", 13, ""},
    {Form::Reverse, 3, "TIM(SU 25.00 26.00)", 13, ""},
    {Form::Reverse, 3, "TIM(13-1-05)", 11, ""},
    {Form::Reverse, 3, "TIM(1-32-05)", 11, ""},
    {Form::Reverse, 3, "TIM(0-1-)", 11, ""},
    {Form::Reverse, 3, "TIM(1-1-05X)", 11, ""},
    {Form::Reverse, 3, "TIM(SU 8.00)", 1, ""},
    {Form::Reverse, 3, "TIM(SU 8.00Z1)", 1, ""},
    {Form::Reverse, 3, "TIM(8. 9.00)", 1, ""},
    {Form::Reverse, 3, "TIME(SU)", 11, ""},
    {Form::Reverse, 3, "OR(T1)", 11, ""},
};

std::string Describe(const EncodeCase& c) {
  return std::string(c.form == Form::Forward ? "forward" : "reverse") + " node type " + std::to_string(c.nodeType) +
         " \"" + c.text + "\"";
}

TEST(CbeEncoding, TableOfCases) {
  for (const EncodeCase& c : kEncodeCases) {
    QX7391_PROGRAMMING_SUPPORT support(static_cast<KELVA_NODE>(c.nodeType));
    Record out;
    out.fill(0xAA);
    int32_t code = c.form == Form::Forward ? support.AsciiToForwardCBE(c.text.c_str(), out)
                                            : support.AsciiToReverseCBE(c.text.c_str(), out);
    Record expected = !c.bytes.empty() ? RecordOf(c.bytes) : c.form == Form::Forward ? kEmptyForward : kEmptyReverse;
    EXPECT_EQ(code, c.code) << Describe(c);
    EXPECT_EQ(HexOf(out), HexOf(expected)) << Describe(c);
  }
}

TEST(CbeEncoding, NullTextIsEmpty) {
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  Record out{};
  EXPECT_EQ(support.AsciiToForwardCBE(nullptr, out), CBE_NO_LEFT_PARENTHESIS);
  EXPECT_EQ(support.AsciiToReverseCBE(nullptr, out), CBE_INVALID);
  EXPECT_EQ(out, kEmptyReverse);
}

struct DecodeCase {
  Form form;
  int32_t nodeType;
  std::string bytes;
  std::string text;
  int32_t flag;
};

const std::vector<DecodeCase> kDecodeCases = {
    {Form::Forward, 3, "04 01 FE E5 F0", "(Z1 L1D1 )", 0},
    {Form::Forward, 3, "02 05 07", "(Z5 Z7 )", 0},
    {Form::Forward, 3, "00 F9 F9", "()", 0},
    {Form::Forward, 3, "03 FE E9 CE", "(L1M1 )", 0},
    {Form::Forward, 4, "03 FE E7 7C", "(L1M1 )", 0},
    {Form::Forward, 3, "03 FE E7 7C", "(L5D1 )", 0},
    {Form::Forward, 3, "04 FE ED AB F0", "(L10M99 Z240 )", 0},
    {Form::Forward, 3, "F7 01", "()", 1},
    {Form::Forward, 3, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF", "()", 1},
    // Counts that cannot fit, and a device cut by the end of the record, are bad records.
    {Form::Forward, 3, "0E 01 01 01 01 01 01 01 01 01 01 01 01 01", "()", 1},
    {Form::Forward, 3, "F6 01", "()", 1},
    {Form::Forward, 3, "0D 01 01 01 01 01 01 01 01 01 01 01 FE E5", "()", 1},
    {Form::Forward, 3, "03 FE 00 01", "()", 1},
    {Form::Forward, 4, "03 FE E9 CE", "()", 1},
    {Form::Forward, 5, "03 FE E5 F0", "()", 1},

    {Form::Reverse, 3, "FC 01 FE E5 F0 F9", "OR(Z1 L1D1)", 1},
    {Form::Reverse, 3, "FC F9", "OR()", 1},
    {Form::Reverse, 3, "FD FC 01 F9 02 F9", "AND(OR(Z1)Z2)", 1},
    {Form::Reverse, 3, "FB FD 01 02 F9 F9", "NOT(AND(Z1 Z2))", 1},
    {Form::Reverse, 3, "FA 0C 03 F9", "XZONE(Z12 Z3)", 1},
    {Form::Reverse, 3, "F8 00 00 1E F0 00 00 05 F9", "DEL(00.00.30 Z5)", 1},
    {Form::Reverse, 3, "F8 00 00 1E 00 00 5A 05 F9", "DEL(00.00.30 00.01.00 Z5)", 1},
    {Form::Reverse, 3, "F6 01 00 04 F0 00 00 01 F9", "SDEL(18.12.20 Z1)", 1},
    {Form::Reverse, 3, "F8 0E 0F FF F0 00 00 01 F9", "DEL(255.59.59 Z1)", 1},
    // The blank after a delay time is kept, so that the text reads back.
    {Form::Reverse, 3, "F8 00 00 1E F0 00 00 F9", "DEL(00.00.30 )", 1},
    {Form::Reverse, 3, "F7 FF 82 E8 00 F1 1E F9", "TIM(SU SA 08.00 17.30)", 1},
    {Form::Reverse, 3, "F7 FF 80 E8 00 F1 00 01 F9", "TIM(SU 08.00 17.00Z1)", 1},
    {Form::Reverse, 3, "F7 CC FF E0 00 F8 00 F9", "TIM(12-25- 00.00 24.00)", 1},
    {Form::Reverse, 3, "F7 10 85 E0 00 F8 00 F9", "TIM(01-01-05 00.00 24.00)", 1},
    {Form::Reverse, 3, "F7 00 7F E8 00 E9 00 F9", "TIM(-- 08.00 09.00)", 1},
    {Form::Reverse, 4, "FC FE E7 7C F9", "OR(L1M1)", 1},
    {Form::Reverse, 3, "05 01", "Z5 ", 1},
    {Form::Reverse, 3, "00", "", 0},
    {Form::Reverse, 3, "FC 01 F1", "OR(Z1 ", 0},
    {Form::Reverse, 3, "FC 01 FF", "OR(Z1 ", 0},
    // Records that end inside a term or without closing their groups stop at the record's end.
    {Form::Reverse, 3, "FC 01 01 01 01 01 01 01 01 01 01 01 01 FE", "OR(Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 ", 0},
    {Form::Reverse, 3, "FC 01 01 01 01 01 01 01 01 01 01 01 01 01", "OR(Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 Z1 ", 0},
    {Form::Reverse, 3, "FC 01 01 01 01 01 01 01 F8 00 00 01 F0 00", "OR(Z1 Z1 Z1 Z1 Z1 Z1 Z1 ", 0},
    {Form::Reverse, 3, "FC 01 01 01 01 01 01 01 F7 FF 80 E0 00 F8", "OR(Z1 Z1 Z1 Z1 Z1 Z1 Z1 ", 0},
    {Form::Reverse, 3, "FC FE 00 01 F9", "OR(", 0},
    {Form::Reverse, 3, "FC F8 00 00 05 00 00 01 F9 F9", "OR(", 0},
    {Form::Reverse, 6, "FC FE E5 F0 F9", "OR(", 0},
};

TEST(CbeDecoding, TableOfCases) {
  for (const DecodeCase& c : kDecodeCases) {
    QX7391_PROGRAMMING_SUPPORT support(static_cast<KELVA_NODE>(c.nodeType));
    Record binary = RecordOf(c.bytes);
    int32_t flag = -1;
    std::string text = c.form == Form::Forward ? support.ForwardCBEToAscii(binary, &flag)
                                                : support.ReverseCBEToAscii(binary, &flag);
    std::string what = std::string(c.form == Form::Forward ? "forward " : "reverse ") + c.bytes;
    EXPECT_EQ(text, c.text) << what;
    EXPECT_EQ(flag, c.flag) << what;
  }
}

TEST(CbeDecoding, FlagMayBeNull) {
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  EXPECT_STREQ(support.ForwardCBEToAscii(RecordOf("01 05"), nullptr), "(Z5 )");
  EXPECT_STREQ(support.ReverseCBEToAscii(RecordOf("FC 05 F9"), nullptr), "OR(Z5)");
}

TEST(CbeCompare, EqualWhenBothEncodeToTheSameRecord) {
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  EXPECT_TRUE(support.CompareCBE("(Z1 )", "( z1)", 0));
  EXPECT_TRUE(support.CompareCBE("(Z1 )", "( z1)", -4));
  EXPECT_FALSE(support.CompareCBE("(Z1 )", "(Z2)", 0));
  EXPECT_FALSE(support.CompareCBE("(Z1 )", "(Z1", 0));
  EXPECT_FALSE(support.CompareCBE("(Z999)", "(Z999)", 0));
  EXPECT_TRUE(support.CompareCBE("OR(Z1 L1D1)", "(z1 l1d1) junk", 1));
  EXPECT_FALSE(support.CompareCBE("OR(Z1 L1D1)", "AND(Z1 L1D1)", 1));
  EXPECT_FALSE(support.CompareCBE("(Z1", "(Z1", 1));
}

TEST(CbeFirstZone, FirstZoneNotAfterAnX) {
  QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  const std::vector<std::pair<const char*, int>> cases = {
      {"XZONE(Z12 Z3)", 12}, {"(L1D1 )", 0}, {"(z7)", 7},  {"xz5 Z6", 6}, {"(Z241 Z3)", 0},
      {"(Z0)", 0},           {"(Z L1D1)", 0}, {"", 0},     {"Z99999999999999999999", 0},
  };
  for (const auto& [text, zone] : cases) EXPECT_EQ(support.GetFirstZoneInAsciiCBE(text), zone) << text;
  EXPECT_EQ(support.GetFirstZoneInAsciiCBE(nullptr), 0);
}

}  // namespace
