#pragma once
#include <cstdint>
#include <string_view>

#include <prolarch/dao/value.h>

namespace prolarch::dao {

// A Date/Time field's value. It is stored as the text "YYYY-MM-DD HH:MM:SS": a time alone
// stands on 1899-12-30 and a date alone at 00:00:00, as the engine keeps them.
struct DateTime {
  int16_t year = 1899;
  uint8_t month = 12;
  uint8_t day = 30;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

DateTime DateOnly(int16_t year, uint8_t month, uint8_t day);
DateTime TimeOnly(uint8_t hour, uint8_t minute, uint8_t second);

// The stored text of a date and time; 3421 for one that does not exist (years 100 to 9999).
Value DateTimeValue(const DateTime& when);
// A stored text read back; 3421 for a text that is no such date and time.
DateTime ParseDateTime(std::string_view text);

}  // namespace prolarch::dao
