#include "session/basic_semantics.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>

namespace pgmedit::basic {

std::string NumberText(int32_t value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string DecimalText(double value) {
  // As printf's "%.15G" in the C locale, whatever locale the program runs in.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  std::string written(text, result.ptr);
  for (char& c : written) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return written;
}

double Val(std::string_view text) {
  std::string packed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') packed += c;

  // Take the longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
  size_t end = 0;
  const auto digitsAt = [&](size_t at) {
    size_t i = at;
    while (i < packed.size() && packed[i] >= '0' && packed[i] <= '9') ++i;
    return i;
  };
  if (end < packed.size() && (packed[end] == '+' || packed[end] == '-')) ++end;
  const size_t mantissaStart = end;
  end = digitsAt(end);
  if (end < packed.size() && packed[end] == '.') end = digitsAt(end + 1);
  if (end - mantissaStart == 0 || (end - mantissaStart == 1 && packed[mantissaStart] == '.')) return 0.0;
  std::string number = packed.substr(0, end);
  if (end < packed.size() && (packed[end] == 'E' || packed[end] == 'e' || packed[end] == 'D' || packed[end] == 'd')) {
    size_t exponent = end + 1;
    if (exponent < packed.size() && (packed[exponent] == '+' || packed[exponent] == '-')) ++exponent;
    const size_t exponentEnd = digitsAt(exponent);
    if (exponentEnd > exponent) number += "E" + packed.substr(end + 1, exponentEnd - end - 1);
  }

  // The C locale's decimal point, whatever locale the program runs in; a value too large gives
  // an infinity of its sign, which no rounding accepts.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(number.c_str(), nullptr, cLocale);
}

std::optional<int16_t> RoundToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < INT16_MIN || whole > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(whole);
}

std::string GeneralDateText(const prolarch::dao::DateTime& when) {
  std::tm parts{};
  parts.tm_year = when.year - 1900;
  parts.tm_mon = when.month - 1;
  parts.tm_mday = when.day;
  parts.tm_hour = when.hour;
  parts.tm_min = when.minute;
  parts.tm_sec = when.second;
  const auto formatted = [&parts](const char* format) {
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &parts));
  };
  const bool dayZero = when.year == 1899 && when.month == 12 && when.day == 30;
  const bool midnight = when.hour == 0 && when.minute == 0 && when.second == 0;
  if (dayZero) return formatted("%X");
  if (midnight) return formatted("%x");
  return formatted("%x") + " " + formatted("%X");
}

}  // namespace pgmedit::basic
