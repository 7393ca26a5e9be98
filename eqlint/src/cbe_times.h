#pragma once
#include <cstdint>

#include "cbe_binary.h"
#include "cbe_codes.h"
#include "scan_text.h"

// The timed items of the reverse form: delays ("DEL(", "SDEL(") and time windows ("TIM(").
namespace eqlint {

inline constexpr uint8_t kDelayCode = 248;
inline constexpr uint8_t kSustainedDelayCode = 246;
inline constexpr uint8_t kWindowCode = 247;

struct ClockTime {
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
};

// "H.M", or with seconds "H.M.S" and a blank, which is required and read. Each field is one
// or two digits. Any other shape gives 68 and reads nothing.
CBE_CHECK_ERR GetTime(ScanText& text, ClockTime& time, bool withSeconds);

// A window's start and stop times ("8.00 17.30"), with at least one blank between them.
CBE_CHECK_ERR GetStartStopTime(ScanText& text, ClockTime& start, ClockTime& stop);

// At "DEL" or "SDEL": the opening, a start time and an optional duration, each with seconds.
CBE_CHECK_ERR GetDelay(ScanText& text, CbeItem& item);

// At "TIM": the opening, a list of days or a date (or neither), and an optional time range.
CBE_CHECK_ERR GetTim(ScanText& text, CbeItem& item);

}  // namespace eqlint
