// The editor's way in: the library loaded by path and every entry bound by name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include <prolarch/qx7391/ccbe_err.h>
#include <prolarch/qx7391/cbe_err.h>

namespace {

class EquationEntries : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    library_ = dlopen(QX7391_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
  }
  static void TearDownTestSuite() {
    if (library_ != nullptr) dlclose(library_);
    library_ = nullptr;
  }

  template <typename Function>
  static Function* Bind(const char* name) {
    void* entry = dlsym(library_, name);
    EXPECT_NE(entry, nullptr) << name;
    return reinterpret_cast<Function*>(entry);
  }

  static inline void* library_ = nullptr;
};

constexpr int16_t kUntouched = 0x5A5A;

TEST_F(EquationEntries, ParseAsciiCBEListsZonesThenLoopTerms) {
  auto* parse = Bind<void(const char*, int16_t*)>("ParseAsciiCBE");
  ASSERT_NE(parse, nullptr);
  const std::vector<std::pair<const char*, std::vector<int16_t>>> cases = {
      {"(Z3 L1D5 L2M7 Z12 )", {3, 0, 3, 3, 0, 12, 1, 1, 5, 2, 2, 7, -1}},
      {"AND(L1D2 DEL(00.00.10 Z4))", {3, 0, 4, 1, 1, 2, -1}},
      {"(L3X1)", {0, 0, 0, -1}},
      {"XZONE(Z7)", {3, 0, 7, -1}},
      {"()", {-1}},
      {"", {-1}},
      {"(L1D )", {1, 1, -1, -1}},
      {"L1M", {2, 1, -1, -1}},
      // The search never steps past the end of the text.
      {"L", {-1}},
      {"L1", {0, 0, 0, -1}},
      {"LL1D1", {-1}},
      {"z3 (Z99999999)", {3, 0, 32767, -1}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<int16_t> values(64, kUntouched);
    parse(text, values.data());
    std::vector<int16_t> written(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(written, expected) << text;
    for (size_t i = expected.size(); i < values.size(); ++i) ASSERT_EQ(values[i], kUntouched) << text;
  }
}

TEST_F(EquationEntries, BoundedParseStopsAtTheCapacity) {
  auto* parse = Bind<int32_t(const char*, int16_t*, int32_t)>("ParseAsciiCBEBounded");
  ASSERT_NE(parse, nullptr);
  std::string text;
  for (int zone = 1; zone <= 20; ++zone) text += "Z" + std::to_string(zone) + " ";
  // The program check's list: 46 entries, room for 15 triples and the end mark.
  std::vector<int16_t> values(50, kUntouched);
  EXPECT_EQ(parse(text.c_str(), values.data(), 46), 20);
  EXPECT_EQ(values[42], 3);
  EXPECT_EQ(values[44], 15);
  EXPECT_EQ(values[45], -1);
  EXPECT_EQ(values[46], kUntouched);

  const std::vector<std::pair<int32_t, std::vector<int16_t>>> small = {
      {0, {kUntouched}}, {1, {-1, kUntouched}}, {3, {-1, kUntouched}}, {4, {3, 0, 1, -1, kUntouched}}};
  for (const auto& [capacity, expected] : small) {
    std::vector<int16_t> list(8, kUntouched);
    EXPECT_EQ(parse("(Z1 Z2)", list.data(), capacity), 2);
    EXPECT_EQ(std::vector<int16_t>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected)
        << capacity;
  }
  EXPECT_EQ(parse("(Z1 L1D1)", nullptr, 0), 2);
}

TEST_F(EquationEntries, GetFirstZone) {
  auto* first = Bind<int32_t(const char*)>("GetFirstZone");
  ASSERT_NE(first, nullptr);
  const std::vector<std::pair<const char*, int32_t>> cases = {
      {"XZONE(Z7)", 7}, {"(L1D1 )", 0}, {"(Z )", -1}, {"", 0}, {"(Z Z4)", 4}, {"Z", -1},
      // The first zone is a whole int, unlike the 16-bit entries of the reference list.
      {"(Z32768)", 32768}, {"(Z99999999)", 99999999}, {"(Z99999999999)", INT32_MAX},
  };
  for (const auto& [text, zone] : cases) EXPECT_EQ(first(text), zone) << text;
}

TEST_F(EquationEntries, CbeChecksGiveTheEncodersCodes) {
  auto* forward = Bind<int32_t(const char*, int16_t)>("CheckForwardCBE");
  auto* reverse = Bind<int32_t(const char*, int16_t)>("CheckReverseCBE");
  ASSERT_NE(forward, nullptr);
  ASSERT_NE(reverse, nullptr);
  std::string longText = "(" + std::string(400, ' ') + ")";
  struct Case {
    bool reverse;
    const char* text;
    int16_t nodeType;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {false, "(Z1 L1D1)", 3, CBE_VALID},       {false, "()", 3, CBE_VALID},
      {false, "", 3, CBE_NO_LEFT_PARENTHESIS},  {false, "(L5D1)", 4, CBE_BAD_LOOP_FOUR},
      {false, "(L5D1)", 3, CBE_VALID},          {false, "(Z1)", 7, CBE_INVALID},
      {false, longText.c_str(), 3, CBE_TOO_LONG}, {true, "OR()", 3, CBE_VALID},
      {true, "", 3, CBE_INVALID},               {true, "DEL(0.60.0 Z1)", 3, CBE_BAD_TIME},
      {true, "TIM(SU 9.00 8.00)", 3, CBE_STOP_NOT_AFTER_START},
  };
  for (const Case& c : cases) {
    std::string copy = c.text;
    EXPECT_EQ((c.reverse ? reverse : forward)(copy.c_str(), c.nodeType), c.code) << c.text;
    EXPECT_EQ(copy, c.text);
  }
}

TEST_F(EquationEntries, CcbeCheckGivesTheParserCodeAndEmptiesTheText) {
  auto* check = Bind<int32_t(char*)>("CheckCCBEEquation");
  ASSERT_NE(check, nullptr);
  std::string tooLong = "OR(";
  for (int i = 0; i < 84; ++i) tooLong += "N1Z1 ";
  tooLong += ")";
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"OR(N1Z5 AND(N2 Z6 N3Z7))", CCBE_VALID},
      {"OR()", CCBE_VALID},
      {"", CCBE_BAD_OPERAND},
      {"OR(Z5)", CCBE_BAD_OPERAND},
      {"OR(N1Y5)", CCBE_NODE_WITHOUT_ZONE},
      {"OR(N1Z241)", CCBE_BAD_ZONE},
      {"OR(N250Z1)", CCBE_BAD_NODE},
      {"NOT(N1Z1 N2Z2)", CCBE_BAD_NOT},
      {"OR(N1Z5X)", CCBE_NO_BLANK_AFTER_ZONE},
      {tooLong, CCBE_TOO_LONG},
  };
  for (const auto& [text, code] : cases) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    EXPECT_EQ(check(buffer.data()), code) << text;
    EXPECT_EQ(buffer[0], '\0') << text;
  }
  EXPECT_EQ(check(nullptr), CCBE_BAD_OPERAND);
}

TEST_F(EquationEntries, CompareCBEEquation) {
  auto* compare = Bind<int32_t(const char*, const char*, int32_t)>("CompareCBEEquation");
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare("(Z1 )", "(Z1)", 0), 1);
  EXPECT_EQ(compare("(Z1 )", "(Z2)", 0), 0);
  EXPECT_EQ(compare("(Z1 )", "(Z1", 0), 0);
  EXPECT_EQ(compare("OR(Z1)", "(z1)", 1), 1);
  // Only the low 16 bits of the mode count: 65536 asks for the forward form.
  EXPECT_EQ(compare("(Z1)", "(Z1)", 65536), 1);
  EXPECT_EQ(compare("OR(Z1)", "OR(Z1)", 65536), 0);
}

}  // namespace
