// ParseAsciiCBE: the references of a CBE text as pairs, within the documented capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <prolarch/eqlint/eqlint.h>

namespace {

constexpr int16_t kUntouched = 0x5A5A;

struct ListCase {
  std::string text;
  std::vector<int16_t> values;  // without the -1 that ends them
};

const std::vector<ListCase> kListCases = {
    {"(Z5 L2D7 L10M3 XZONE(Z6))", {0, 5, 0, 6, 2, 7, 10, 103}},
    {"AND(L1D2 DEL(00.00.10 Z4))", {0, 4, 1, 2}},  // the L of DEL is no loop
    {"", {}},
    {"(z5 l1d1 Z0 Z05 L0D1)", {}},  // lower case letters and numbers starting with 0 add nothing
    {"(L11D1 L1X1 L12M3)", {}},     // two-digit loops other than 10 put a digit where the letter goes
    {"(L1D L1M)", {1, 0, 1, 100}},  // no device digits read as 0
    {"Z", {}},
    {"L", {}},
    {"L1", {}},
    {"Z7L", {0, 7}},
    // Numbers are not range-checked, but never wrap into another point's number.
    {"(Z70000 L1D99999 L1M32700 Z65541)", {0, 32767, 0, 32767, 1, 32767, 1, 32767}},
};

std::vector<int16_t> Room() { return std::vector<int16_t>(EQLINT_REFERENCE_CAPACITY, kUntouched); }

TEST(ParseAsciiCBE, ListsZonesThenDevicesAsPairs) {
  for (const ListCase& c : kListCases) {
    std::vector<int16_t> values = Room();
    std::string text = c.text;
    int32_t count = ParseAsciiCBE(text.c_str(), values.data());
    ASSERT_EQ(count, static_cast<int32_t>(c.values.size())) << c.text;
    std::vector<int16_t> written(values.begin(), values.begin() + count + 1);
    std::vector<int16_t> expected = c.values;
    expected.push_back(-1);
    EXPECT_EQ(written, expected) << c.text;
    EXPECT_EQ(values[count + 1], kUntouched) << c.text;
    EXPECT_EQ(text, c.text) << "the text changed";
  }
}

std::string Zones(int count) {
  std::string text = "(";
  for (int i = 0; i < count; ++i) text += "Z" + std::to_string(i + 1) + " ";
  return text + ")";
}

TEST(ParseAsciiCBE, FillsItsCapacityButNeverPassesIt) {
  constexpr int32_t kMostReferences = (EQLINT_REFERENCE_CAPACITY - 1) / 2;
  // The room is exactly the documented capacity, so a write past it is caught by the sanitizer.
  std::vector<int16_t> values = Room();
  EXPECT_EQ(ParseAsciiCBE(Zones(kMostReferences).c_str(), values.data()), 2 * kMostReferences);
  EXPECT_EQ(values[2 * kMostReferences - 1], kMostReferences);
  EXPECT_EQ(values[2 * kMostReferences], -1);

  values = Room();
  EXPECT_EQ(ParseAsciiCBE(Zones(kMostReferences + 1).c_str(), values.data()), EQLINT_TOO_MANY_REFERENCES);
  EXPECT_EQ(values[0], -1) << "a list cut short must not read as complete";
}

TEST(ParseAsciiCBE, TakesNullsWithoutFault) {
  std::vector<int16_t> values = Room();
  EXPECT_EQ(ParseAsciiCBE(nullptr, values.data()), 0);
  EXPECT_EQ(values[0], -1);
  EXPECT_EQ(ParseAsciiCBE("(Z1)", nullptr), EQLINT_TOO_MANY_REFERENCES);
}

}  // namespace
