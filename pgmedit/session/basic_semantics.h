#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <prolarch/dao/date_time.h>

// The number and truth conventions that the editor's texts, SQL fragments and stored values
// follow everywhere, kept in one place so every window writes and reads numbers alike.
namespace pgmedit::basic {

// Truth values are 16-bit: True is -1 (all bits set), False is 0; any non-zero value is true.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;
constexpr int16_t FromBool(bool value) { return value ? kTrue : kFalse; }

// A whole number in decimal with its sign position first: a blank for a value that is not
// negative (" 12"), the minus sign otherwise ("-3").
std::string NumberText(int32_t value);

// A number in decimal without a sign blank, with up to 15 significant digits and no trailing
// zeros ("2.77", "3", "0.5"); very large or very small values in exponent form ("1E+15").
std::string DecimalText(double value);

// The decimal number at the start of a text: blanks, tabs and line feeds anywhere are ignored,
// then an optional sign, digits with at most one decimal point, and an optional exponent
// ("E" or "D"); reading stops at the first character that does not fit. No number at all is 0.
double Val(std::string_view text);

// The nearest 16-bit whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
// nothing when the result does not fit in 16 bits or the value is not a number.
std::optional<int16_t> RoundToInt16(double value);

// The run-time error of a number that does not fit its whole-number type (a text read into a
// 16-bit number beyond its range).
inline constexpr int32_t kOverflowError = 6;
inline constexpr char kOverflowText[] = "Overflow";

// A date and time in the general date form of the process's locale: the short date, a blank and
// the long time; the time is left out at midnight, and a time alone (day zero, 1899-12-30) shows
// the long time only.
std::string GeneralDateText(const prolarch::dao::DateTime& when);

}  // namespace pgmedit::basic
