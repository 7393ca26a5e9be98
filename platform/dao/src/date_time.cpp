#include <prolarch/dao/date_time.h>

#include <prolarch/dao/error.h>

#include <charconv>
#include <cstdio>

namespace prolarch::dao {
namespace {

[[noreturn]] void ThrowNoDate(std::string_view what) {
  throw DaoError(jet::kTypeConversion, "Data type conversion error: '" + std::string(what) + "' is no date and time.");
}

bool Exists(const DateTime& w) {
  static constexpr uint8_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (w.year < 100 || w.year > 9999 || w.month < 1 || w.month > 12 || w.hour > 23 || w.minute > 59 || w.second > 59)
    return false;
  const bool leap = (w.year % 4 == 0 && w.year % 100 != 0) || w.year % 400 == 0;
  const int days = kDays[w.month - 1] + (w.month == 2 && leap ? 1 : 0);
  return w.day >= 1 && w.day <= days;
}

}  // namespace

DateTime DateOnly(int16_t year, uint8_t month, uint8_t day) { return {year, month, day, 0, 0, 0}; }

DateTime TimeOnly(uint8_t hour, uint8_t minute, uint8_t second) { return {1899, 12, 30, hour, minute, second}; }

Value DateTimeValue(const DateTime& w) {
  char text[40];  // room for any field values, so that a bad one shows in the message
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", w.year, w.month, w.day, w.hour, w.minute, w.second);
  if (!Exists(w)) ThrowNoDate(text);
  return Value(std::string(text));
}

DateTime ParseDateTime(std::string_view text) {
  // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits stand, the separators where they stand.
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) ThrowNoDate(text);
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) ThrowNoDate(text);
  }
  const auto number = [&](size_t at, size_t length) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + length, value);
    return value;
  };
  const DateTime w{static_cast<int16_t>(number(0, 4)), static_cast<uint8_t>(number(5, 2)),
                   static_cast<uint8_t>(number(8, 2)), static_cast<uint8_t>(number(11, 2)),
                   static_cast<uint8_t>(number(14, 2)), static_cast<uint8_t>(number(17, 2))};
  if (!Exists(w)) ThrowNoDate(text);
  return w;
}

}  // namespace prolarch::dao
