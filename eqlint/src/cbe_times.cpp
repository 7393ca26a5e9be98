#include "cbe_times.h"

#include <array>
#include <string_view>

namespace eqlint {
namespace {

// Up to this many blanks may stand before each time of a delay and between days.
constexpr size_t kTimedBlanks = 10;

// Marks a delay written without a duration.
constexpr std::array<uint8_t, 3> kNoDelayEnd = {0xF0, 0x00, 0x00};

// One field of a time: one or two digits, then `after` when it is not '\0'.
bool ReadTimeField(ScanText& text, int32_t& value, char after) {
  if (!text.AtDigit()) return false;
  value = text.ReadNumber(2).value;
  if (after == '\0') return true;
  if (text.Peek() != after) return false;
  text.Advance();
  return true;
}

void PutSeconds(CbeItem& item, int32_t seconds) {
  item.Put(static_cast<uint8_t>(seconds >> 16));
  item.Put(static_cast<uint8_t>(seconds >> 8));
  item.Put(static_cast<uint8_t>(seconds));
}

int32_t SecondsOf(const ClockTime& time) { return (time.hours * 60 + time.minutes) * 60 + time.seconds; }

bool DelayFieldsInRange(const ClockTime& time) { return time.minutes <= 59 && time.seconds <= 59; }

bool WindowTimeInRange(const ClockTime& time) {
  return time.hours <= 24 && time.minutes <= 59 && !(time.hours == 24 && time.minutes != 0);
}

// The bit of a day of the week ("TR" is Thursday), 0 for any other word.
uint8_t DayBit(std::string_view word) {
  constexpr std::array<std::string_view, 7> kDays = {"SU", "MO", "TU", "WE", "TR", "FR", "SA"};
  for (size_t i = 0; i < kDays.size(); ++i) {
    if (word == kDays[i]) return static_cast<uint8_t>(0x80 >> i);
  }
  return 0;
}

// Reads further days after the first one into `days`; the cursor stays before the first word
// that is not a day.
void ReadMoreDays(ScanText& text, uint8_t& days) {
  while (true) {
    text.SkipBlanks(kTimedBlanks);
    size_t wordStart = text.Position();
    uint8_t bit = DayBit(text.ReadWord(2, " "));
    if (bit == 0) {
      text.Seek(wordStart);
      return;
    }
    days |= bit;
  }
}

// A date after its month word: "-", the day, "-" and an optional year of up to two digits.
CBE_CHECK_ERR ReadDate(ScanText& text, std::string_view monthWord, std::array<uint8_t, 2>& selection) {
  text.Advance();  // the '-' after the month
  std::string_view dayWord = text.ReadWord(2, " .-");
  if (text.Peek() != '-') return CBE_CHECK_BAD_TIM;
  text.Advance();
  int32_t year = text.ReadNumber(2).value;
  int32_t month = 0;
  int32_t day = 0;
  if (!ScanText::WordValue(monthWord, month) || month < 1 || month > 12) return CBE_CHECK_BAD_TIM;
  if (!ScanText::WordValue(dayWord, day) || day < 1 || day > 31) return CBE_CHECK_BAD_TIM;
  selection = {static_cast<uint8_t>(month * 16 + day / 2), static_cast<uint8_t>(128 * (day % 2) + year)};
  while (!text.AtDigit() && text.Peek() != ')' && text.Peek() != '\0') text.Advance();
  return CBE_CHECK_VALID;
}

}  // namespace

CBE_CHECK_ERR GetTime(ScanText& text, ClockTime& time, bool withSeconds) {
  size_t start = text.Position();
  ClockTime read;
  bool good = ReadTimeField(text, read.hours, '.') && ReadTimeField(text, read.minutes, withSeconds ? '.' : '\0') &&
              (!withSeconds || ReadTimeField(text, read.seconds, ' '));
  if (!good) {
    text.Seek(start);
    return CBE_CHECK_SYNTAX;
  }
  time = read;
  return CBE_CHECK_VALID;
}

CBE_CHECK_ERR GetStartStopTime(ScanText& text, ClockTime& start, ClockTime& stop) {
  if (GetTime(text, start, false) != CBE_CHECK_VALID || text.Peek() != ' ') return CBE_CHECK_SYNTAX;
  text.SkipBlanks();
  if (GetTime(text, stop, false) != CBE_CHECK_VALID) return CBE_CHECK_SYNTAX;
  if (!WindowTimeInRange(start) || !WindowTimeInRange(stop)) return CBE_CHECK_WINDOW_OUT_OF_RANGE;
  if (SecondsOf(start) >= SecondsOf(stop)) return CBE_CHECK_STOP_NOT_AFTER_START;
  return CBE_CHECK_VALID;
}

CBE_CHECK_ERR GetDelay(ScanText& text, CbeItem& item) {
  bool sustained = text.Peek() == 'S';
  if (!text.MatchOpening(sustained ? "SDEL" : "DEL")) return CBE_CHECK_BAD_DELAY_WORD;
  text.SkipBlanks(kTimedBlanks);
  ClockTime start;
  if (GetTime(text, start, true) != CBE_CHECK_VALID) return CBE_CHECK_SYNTAX;
  text.SkipBlanks(kTimedBlanks);
  ClockTime duration;
  bool hasDuration = text.AtDigit();
  if (hasDuration && GetTime(text, duration, true) != CBE_CHECK_VALID) return CBE_CHECK_SYNTAX;
  if (!DelayFieldsInRange(start) || !DelayFieldsInRange(duration)) return CBE_CHECK_BAD_DELAY_TIME;
  item.Put(sustained ? kSustainedDelayCode : kDelayCode);
  PutSeconds(item, SecondsOf(start));
  if (hasDuration) {
    PutSeconds(item, SecondsOf(start) + SecondsOf(duration));
  } else {
    for (uint8_t byte : kNoDelayEnd) item.Put(byte);
  }
  return CBE_CHECK_VALID;
}

CBE_CHECK_ERR GetTim(ScanText& text, CbeItem& item) {
  if (!text.MatchOpening("TIM")) return CBE_CHECK_BAD_TIM;
  text.SkipBlanks();
  constexpr std::array<uint8_t, 2> kNoDate = {0, 127};
  std::array<uint8_t, 2> selection = kNoDate;
  bool rangeRequired = false;
  size_t wordStart = text.Position();
  std::string_view word = text.ReadWord(2, " .-");
  if (uint8_t day = DayBit(word)) {
    selection = {255, day};
    ReadMoreDays(text, selection[1]);
  } else if (text.Peek() == '.') {
    text.Seek(wordStart);
    rangeRequired = true;
  } else if (word.empty() && text.Peek() == '-') {
    if (text.Peek(1) != '-') return CBE_CHECK_SYNTAX;
    text.Advance(2);
    text.SkipBlanks();
    rangeRequired = true;
  } else if (text.Peek() == '-') {
    if (CBE_CHECK_ERR code = ReadDate(text, word, selection)) return code;
  } else {
    return CBE_CHECK_BAD_TIM;
  }
  ClockTime start;
  ClockTime stop{24, 0, 0};
  if (rangeRequired || text.AtDigit()) {
    if (CBE_CHECK_ERR code = GetStartStopTime(text, start, stop)) return code;
  }
  item.Put(kWindowCode);
  for (uint8_t byte : selection) item.Put(byte);
  for (const ClockTime& time : {start, stop}) {
    item.Put(static_cast<uint8_t>(time.hours));
    item.Put(static_cast<uint8_t>(time.minutes));
  }
  return CBE_CHECK_VALID;
}

}  // namespace eqlint
