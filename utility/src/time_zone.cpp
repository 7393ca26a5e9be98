#include <prolarch/utility/time_zone.h>

#include <prolarch/platform/debug_window.h>

#include <time.h>

#include <cstdio>

namespace {

constexpr int32_t kUnknownBias = 10080;
constexpr int64_t kTicksPerMillisecond = 10000;  // 100-ns units
constexpr int64_t kTicksPerMinute = 600000000;
constexpr int64_t kMillisecondsPerDay = 86400000;
constexpr int32_t kFirstYear = 1601;
constexpr int32_t kLastYear = 30827;

// Days from 1 January 1970 to the given date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  year = yearOfEra + era * 400 + (month <= 2);
}

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The time in 100-ns units since 1 January 1601; false when it is not a valid date and time.
bool ToTicks(const SYSTEMTIME& t, int64_t& ticks) {
  if (t.wYear < kFirstYear || t.wYear > kLastYear || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
      t.wMilliseconds > 999) {
    return false;
  }
  const int64_t days = DaysFromCivil(t.wYear, t.wMonth, t.wDay) - DaysFromCivil(kFirstYear, 1, 1);
  const int64_t milliseconds = ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * int64_t{1000} + t.wMilliseconds;
  ticks = (days * kMillisecondsPerDay + milliseconds) * kTicksPerMillisecond;
  return true;
}

bool FromTicks(int64_t ticks, SYSTEMTIME& t) {
  if (ticks < 0) return false;
  const int64_t totalMilliseconds = ticks / kTicksPerMillisecond;
  const int64_t days = totalMilliseconds / kMillisecondsPerDay;
  int64_t milliseconds = totalMilliseconds % kMillisecondsPerDay;
  int64_t year = 0;
  int64_t month = 0;
  int64_t day = 0;
  CivilFromDays(days + DaysFromCivil(kFirstYear, 1, 1), year, month, day);
  if (year > kLastYear) return false;
  t.wYear = static_cast<uint16_t>(year);
  t.wMonth = static_cast<uint16_t>(month);
  t.wDay = static_cast<uint16_t>(day);
  t.wDayOfWeek = static_cast<uint16_t>((days + 1) % 7);  // 1 January 1601 was a Monday
  t.wMilliseconds = static_cast<uint16_t>(milliseconds % 1000);
  milliseconds /= 1000;
  t.wSecond = static_cast<uint16_t>(milliseconds % 60);
  milliseconds /= 60;
  t.wMinute = static_cast<uint16_t>(milliseconds % 60);
  t.wHour = static_cast<uint16_t>(milliseconds / 60);
  return true;
}

void ReportFailure(const char* step, int32_t biasDifference) {
  char line[96];
  std::snprintf(line, sizeof line, "ERR: %s() - BiasDiff=%ld", step, static_cast<long>(biasDifference));
  DEBUG_WINDOW::AddToWindow(line);
}

}  // namespace

extern "C" int32_t GetLocalTimeZoneBias() {
  ::tzset();  // the zone may have changed since the process started
  const time_t now = ::time(nullptr);
  tm local{};
  if (now == static_cast<time_t>(-1) || ::localtime_r(&now, &local) == nullptr) return kUnknownBias;
  return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

extern "C" int32_t SystemTimeTimezoneBiasAdj(SYSTEMTIME* time, int32_t biasDifference) {
  if (biasDifference == 0) return 1;
  int64_t ticks = 0;
  if (time == nullptr || !ToTicks(*time, ticks)) {
    ReportFailure("SystemTimeToFileTime", biasDifference);
    return 0;
  }
  SYSTEMTIME shifted = *time;
  if (!FromTicks(ticks + biasDifference * kTicksPerMinute, shifted)) {
    ReportFailure("FileTimeToSystemTime", biasDifference);
    return 0;
  }
  *time = shifted;
  return 1;
}

extern "C" int32_t SysTimeTimezoneBiasAdj(SYSTEMTIME* time, int32_t biasDifference) {
  return SystemTimeTimezoneBiasAdj(time, biasDifference);
}
