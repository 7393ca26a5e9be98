#include <gtest/gtest.h>

#include <prolarch/dao/date_time.h>
#include <prolarch/dao/scratch_folder.h>
#include <prolarch/dao/value.h>

using prolarch::dao::Value;
using prolarch::dao::test::JetErrorOf;
namespace jet = prolarch::dao::jet;

TEST(Value, ConvertsTheWayTheEngineDoes) {
  EXPECT_EQ(Value(2.5).AsInt32(), 2) << "a real rounds half to even";
  EXPECT_EQ(Value(3.5).AsInt32(), 4);
  EXPECT_EQ(Value(-2.5).AsInt16(), -2);
  EXPECT_EQ(Value(" 42 ").AsInt32(), 42);
  EXPECT_EQ(Value("1.5").AsInt32(), 2);
  EXPECT_DOUBLE_EQ(Value("2.25").AsDouble(), 2.25);
  EXPECT_EQ(Value(int64_t{255}).AsUInt8(), 255);
  EXPECT_EQ(Value(7).AsText(), "7");
  EXPECT_EQ(Value(0.1).AsText(), "0.1");
  EXPECT_EQ(Value().AsTextOr("none"), "none");
}

TEST(Value, YesNoIsMinusOneAndAnyNonZeroIsTrue) {
  EXPECT_EQ(Value(true), Value(-1));
  EXPECT_EQ(Value(false), Value(0));
  EXPECT_TRUE(Value(1).AsBool());
  EXPECT_TRUE(Value(-1).AsBool());
  EXPECT_FALSE(Value(0).AsBool());
  EXPECT_TRUE(Value("-1").AsBool());
}

TEST(Value, RefusesWhatDoesNotConvert) {
  struct Case {
    const char* what;
    std::function<void()> convert;
    int32_t error;
  };
  const Case cases[] = {
      {"Null as number", [] { (void)Value().AsInt32(); }, jet::kInvalidUseOfNull},
      {"Null as text", [] { (void)Value().AsText(); }, jet::kInvalidUseOfNull},
      {"Null as truth", [] { (void)Value().AsBool(); }, jet::kInvalidUseOfNull},
      {"word as number", [] { (void)Value("abc").AsInt32(); }, jet::kTypeConversion},
      {"empty text as number", [] { (void)Value("").AsDouble(); }, jet::kTypeConversion},
      {"number and rest", [] { (void)Value("12abc").AsInt32(); }, jet::kTypeConversion},
      {"past 16 bits", [] { (void)Value(32768).AsInt16(); }, jet::kNumericOverflow},
      {"below 16 bits", [] { (void)Value(-32769).AsInt16(); }, jet::kNumericOverflow},
      {"past a byte", [] { (void)Value(256).AsUInt8(); }, jet::kNumericOverflow},
      {"negative byte", [] { (void)Value(-1).AsUInt8(); }, jet::kNumericOverflow},
      {"past 32 bits", [] { (void)Value(int64_t{1} << 31).AsInt32(); }, jet::kNumericOverflow},
      {"huge real", [] { (void)Value(1e300).AsInt64(); }, jet::kNumericOverflow},
  };
  for (const auto& c : cases) EXPECT_EQ(JetErrorOf(c.convert), c.error) << c.what;
}

TEST(DateTimeText, WritesAndReadsTheStoredForm) {
  using namespace prolarch::dao;
  EXPECT_EQ(DateTimeValue({2024, 2, 29, 13, 5, 9}), Value("2024-02-29 13:05:09"));
  EXPECT_EQ(DateTimeValue(TimeOnly(8, 30, 0)), Value("1899-12-30 08:30:00"));
  EXPECT_EQ(DateTimeValue(DateOnly(2000, 1, 1)), Value("2000-01-01 00:00:00"));
  EXPECT_EQ(ParseDateTime("2024-02-29 13:05:09"), (DateTime{2024, 2, 29, 13, 5, 9}));
  const DateTime impossible[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {2024, 1, 1, 24}, {99, 1, 1}, {2024, 1, 0}};
  for (const auto& w : impossible) EXPECT_EQ(JetErrorOf([&] { DateTimeValue(w); }), jet::kTypeConversion) << w.year << "-" << int(w.month);
  for (const char* text : {"2024-02-30 00:00:00", "2024-02-01", "2024/02/01 00:00:00", "2024-02-01 00:00:0x", ""})
    EXPECT_EQ(JetErrorOf([&] { ParseDateTime(text); }), jet::kTypeConversion) << text;
}
