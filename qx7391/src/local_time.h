#pragma once
#include <cstdint>
#include <ctime>

#include <prolarch/system_time.h>

namespace qx7391 {

inline std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// A local time in the fields events and archive names are stamped with (no milliseconds).
inline SYSTEMTIME SystemTimeOf(const std::tm& local) {
  SYSTEMTIME time;
  time.wYear = static_cast<uint16_t>(local.tm_year + 1900);
  time.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
  time.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
  time.wDay = static_cast<uint16_t>(local.tm_mday);
  time.wHour = static_cast<uint16_t>(local.tm_hour);
  time.wMinute = static_cast<uint16_t>(local.tm_min);
  time.wSecond = static_cast<uint16_t>(local.tm_sec);
  return time;
}

}  // namespace qx7391
