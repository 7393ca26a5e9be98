#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/system_time.h>

extern "C" {
// Minutes to add to local time to get UTC, daylight saving included; 10080 (one week) when
// the local time zone cannot be read.
PROLARCH_EXPORT int32_t GetLocalTimeZoneBias();
// Shifts the time by `biasDifference` minutes, across days, months and years. 1 on success;
// 0, with the time unchanged and a debug line, when the time is not a valid date and time or
// the result falls outside the years 1601 to 30827.
PROLARCH_EXPORT int32_t SystemTimeTimezoneBiasAdj(SYSTEMTIME* time, int32_t biasDifference);
// The same, under the name older callers bind.
PROLARCH_EXPORT int32_t SysTimeTimezoneBiasAdj(SYSTEMTIME* time, int32_t biasDifference);
}
