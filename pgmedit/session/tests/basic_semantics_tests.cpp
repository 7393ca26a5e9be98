#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/basic_semantics.h"

using namespace pgmedit::basic;

TEST(BasicSemantics, TruthIsMinusOneAndZero) {
  EXPECT_EQ(FromBool(true), -1);
  EXPECT_EQ(FromBool(false), 0);
  EXPECT_EQ(kTrue, static_cast<int16_t>(0xFFFF));
}

TEST(BasicSemantics, NumberTextPutsABlankWhereTheSignWouldBe) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, " 0"}, {12, " 12"}, {-3, "-3"}, {240, " 240"},
      {INT32_MAX, " 2147483647"}, {INT32_MIN, "-2147483648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;
}

TEST(BasicSemantics, DecimalTextHasNoSignBlankAndFifteenSignificantDigits) {
  const std::vector<std::pair<double, std::string>> cases = {
      {2.77, "2.77"}, {2.82, "2.82"}, {3.0, "3"}, {0.5, "0.5"}, {-1.25, "-1.25"}, {0.0, "0"},
      {0.1 + 0.2, "0.3"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {0.00001, "1E-05"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(DecimalText(value), text) << value;
}

TEST(BasicSemantics, DecimalTextAndValIgnoreTheProcessLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "no locale with a decimal comma: scripts/install-deps makes de_DE.UTF-8";
  EXPECT_EQ(DecimalText(2.77), "2.77");
  EXPECT_EQ(Val("2.5"), 2.5);
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(BasicSemantics, ValReadsTheLeadingDecimalNumberIgnoringBlanks) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"12", 12},      {"  12  ", 12},   {"1 2 3", 123},   {"\t7\n", 7},     {"-5", -5},
      {"+5", 5},       {"- 5", -5},      {"3.5kg", 3.5},   {".5", 0.5},      {"+.5", 0.5},
      {"5.", 5},       {"1.2.3", 1.2},   {"1,000", 1},     {"12abc", 12},    {"abc", 0},
      {"", 0},         {"-", 0},         {".", 0},         {"--5", 0},       {"1e3", 1000},
      {"1E+3", 1000},  {"2D2", 200},     {"25E-1", 2.5},   {"1e", 1},        {"1e+", 1},
      {"1 e 2", 100},  {"&H10", 0},      {"0.5 0", 0.5},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Val(text), value) << '"' << text << '"';
}

TEST(BasicSemantics, ValOfAHugeNumberIsInfiniteAndOfATinyOneZero) {
  EXPECT_EQ(Val("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Val("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(Val("1e-400"), 0.0);
}

TEST(BasicSemantics, RoundToInt16TakesHalvesToTheEvenNeighbourAndRefusesOverflow) {
  const std::vector<std::pair<double, std::optional<int16_t>>> cases = {
      {2.5, 2},           {3.5, 4},           {-2.5, -2},        {-3.5, -4},      {0.5, 0},
      {1.5, 2},           {0.49, 0},          {0.51, 1},         {-0.5, 0},       {7.0, 7},
      {32767.4, 32767},   {32767.5, std::nullopt},               {-32768.5, -32768},
      {-32768.6, std::nullopt},               {1e10, std::nullopt},
      {std::nan(""), std::nullopt},           {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt16(value), rounded) << value;
}

TEST(BasicSemantics, ATypedNumberIsReadAndRoundedAsStored) {
  EXPECT_EQ(RoundToInt16(Val(" 12.5 ")), 12);
  EXPECT_EQ(RoundToInt16(Val("13.5")), 14);
  EXPECT_EQ(RoundToInt16(Val("40000")), std::nullopt);
}

TEST(BasicSemantics, GeneralDateTextLeavesOutMidnightAndDayZero) {
  using prolarch::dao::DateTime;
  const std::string previous = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C");
  const std::vector<std::pair<DateTime, std::string>> cases = {
      {{2020, 5, 6, 10, 11, 12}, "05/06/20 10:11:12"},
      {{2020, 5, 6, 0, 0, 0}, "05/06/20"},
      {{1911, 1, 1, 1, 11, 11}, "01/01/11 01:11:11"},
      {{1899, 12, 30, 23, 59, 1}, "23:59:01"},
      {{1899, 12, 31, 0, 0, 1}, "12/31/99 00:00:01"},
  };
  for (const auto& [when, text] : cases) EXPECT_EQ(GeneralDateText(when), text) << text;
  if (std::setlocale(LC_TIME, "en_US.UTF-8")) {
    EXPECT_EQ(GeneralDateText({2024, 6, 3, 15, 4, 5}), "06/03/2024 03:04:05 PM");
  }
  std::setlocale(LC_TIME, previous.c_str());
}
