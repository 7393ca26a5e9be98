#include "cbe_reverse_encoder.h"

#include <algorithm>
#include <string_view>

#include "cbe_codec.h"
#include "cbe_terms.h"

namespace qx7391 {
namespace {

// Longest delay the panel counts: 255.59.59.
constexpr int32_t kLongestDelaySeconds = 921599;
// Stop bytes of a delay without a duration.
constexpr std::array<uint8_t, 3> kNoStop = {0xF0, 0x00, 0x00};
// Runs of blanks the time terms skip, and of other characters after a date.
constexpr size_t kSkipLimit = 10;
// Hour bytes of a time window carry this offset.
constexpr uint8_t kHourBase = 0xE0;

struct GroupWord {
  std::string_view word;
  uint8_t code;
  bool isNot;
};
constexpr GroupWord kGroupWords[] = {
    {"OR(", reverse_code::kOr, false},
    {"AND(", reverse_code::kAnd, false},
    {"NOT(", reverse_code::kNot, true},
    {"XZONE(", reverse_code::kXZone, false},
};

struct DayName {
  std::string_view name;
  uint8_t bit;
};
constexpr DayName kDayNames[] = {
    {"SU", 0x80}, {"MO", 0x40}, {"TU", 0x20}, {"WE", 0x10}, {"TR", 0x08}, {"FR", 0x04}, {"SA", 0x02},
};

bool EndsTimToken(char c) { return c == ' ' || c == '.' || c == '-' || c == ')' || c == '\0'; }

// Length of the token at the cursor: up to two characters, ended by a blank, point, minus or ")".
size_t TimTokenLength(const EquationText& text) {
  size_t length = 0;
  while (length < 2 && !EndsTimToken(text.Peek(length))) ++length;
  return length;
}

// The day bit of the token at the cursor; 0 when it is not a day name. A token is at most two
// characters, so a day name needs nothing after it: SU SA and SUSA both name two days.
uint8_t DayBitAt(const EquationText& text) {
  for (const DayName& day : kDayNames) {
    if (text.StartsWith(day.name)) return day.bit;
  }
  return 0;
}

void PutBigEndian24(int32_t value, uint8_t* out) {
  out[0] = static_cast<uint8_t>(value >> 16);
  out[1] = static_cast<uint8_t>(value >> 8);
  out[2] = static_cast<uint8_t>(value);
}

bool ReadHourMinute(EquationText& text, int32_t& hour, int32_t& minute) {
  DigitRun h = text.ReadNumber(3);
  if (h.digits == 0 || !text.Match(".")) return false;
  DigitRun m = text.ReadNumber(2);
  if (m.digits == 0) return false;
  hour = h.value;
  minute = m.value;
  return true;
}

bool IsWindowTime(int32_t hour, int32_t minute) { return minute <= 59 && (hour < 24 || (hour == 24 && minute == 0)); }

}  // namespace

ReverseCbeEncoder::ReverseCbeEncoder(const char* text, PanelLayout layout)
    : text_(text, kReverseTextLimit), layout_(layout) {}

CBE_ERR ReverseCbeEncoder::Encode(CbeRecord out) {
  CBE_ERR code = CBE_VALID;
  if (layout_ == PanelLayout::Unsupported) {
    code = CBE_INVALID;
  } else if (text_.TooLong()) {
    code = CBE_TOO_LONG;
  } else {
    code = Scan();
  }
  std::fill(out.begin(), out.end(), 0);
  if (code == CBE_VALID) {
    std::copy(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count_), out.begin());
  } else {
    out[0] = reverse_code::kOr;
    out[1] = reverse_code::kEnd;
  }
  return code;
}

CBE_ERR ReverseCbeEncoder::Scan() {
  while (!closed_) {
    if (CBE_ERR code = ScanTerm()) return code;
  }
  return CBE_VALID;
}

CBE_ERR ReverseCbeEncoder::ScanTerm() {
  switch (text_.Peek()) {
    case ' ':
      text_.Advance();
      return CBE_VALID;
    case '(':
      text_.Advance();
      return OpenGroup(reverse_code::kOr, {}, false);
    case 'O':
    case 'A':
    case 'N':
    case 'X':
      return GetGroupWord();
    case 'D':
    case 'S':
      return GetDelay();
    case 'T':
      return GetTim();
    case ')':
      text_.Advance();
      return CloseGroup();
    case 'Z': {
      text_.Advance();
      uint8_t zone = 0;
      if (CBE_ERR code = GetZone(text_, zone)) return code;
      const uint8_t bytes[] = {zone};
      return AddOperand(bytes);
    }
    case 'L': {
      text_.Advance();
      uint16_t device = 0;
      if (CBE_ERR code = CreateDeviceStatusZero(text_, layout_, device)) return code;
      const uint8_t bytes[] = {kDeviceMarker, static_cast<uint8_t>(device >> 8), static_cast<uint8_t>(device & 0xFF)};
      return AddOperand(bytes);
    }
    default:
      // Also the end of the text before the groups close.
      return CBE_INVALID;
  }
}

CBE_ERR ReverseCbeEncoder::GetGroupWord() {
  for (const GroupWord& group : kGroupWords) {
    if (text_.Match(group.word)) return OpenGroup(group.code, {}, group.isNot);
  }
  return CBE_INVALID;
}

CBE_ERR ReverseCbeEncoder::GetDelay() {
  bool soft = text_.Match("SDEL(");
  if (!soft && !text_.Match("DEL(")) return CBE_BAD_DELAY_WORD;
  text_.SkipBlanks(kSkipLimit);
  int32_t start = 0;
  int32_t duration = 0;
  bool fieldAbove59 = false;
  if (CBE_ERR code = GetTime(start, fieldAbove59)) return code;
  text_.SkipBlanks(kSkipLimit);
  if (text_.AtDigit()) {
    if (CBE_ERR code = GetTime(duration, fieldAbove59)) return code;
  }
  int32_t stop = start + duration;
  if (stop > kLongestDelaySeconds) return CBE_DELAY_TOO_LARGE;
  if (fieldAbove59) return CBE_BAD_TIME;
  uint8_t parameters[6];
  PutBigEndian24(start, parameters);
  if (duration == 0) {
    std::copy(kNoStop.begin(), kNoStop.end(), parameters + 3);
  } else {
    PutBigEndian24(stop, parameters + 3);
  }
  return OpenGroup(soft ? reverse_code::kSoftDelay : reverse_code::kDelay, parameters, false);
}

// H.M.S and the blank after it: hours of 1 to 3 digits, minutes and seconds of 1 or 2.
CBE_ERR ReverseCbeEncoder::GetTime(int32_t& seconds, bool& fieldAbove59) {
  DigitRun hours = text_.ReadNumber(3);
  if (hours.digits == 0 || !text_.Match(".")) return CBE_INVALID;
  DigitRun minutes = text_.ReadNumber(2);
  if (minutes.digits == 0 || !text_.Match(".")) return CBE_INVALID;
  DigitRun secs = text_.ReadNumber(2);
  if (secs.digits == 0 || !text_.Match(" ")) return CBE_INVALID;
  seconds = hours.value * 3600 + minutes.value * 60 + secs.value;
  if (minutes.value > 59 || secs.value > 59) fieldAbove59 = true;
  return CBE_VALID;
}

CBE_ERR ReverseCbeEncoder::GetTim() {
  if (!text_.Match("TIM(")) return CBE_BAD_TIME;
  text_.SkipBlanks(kSkipLimit);
  TimeBytes window{};
  bool timesFollow = false;
  if (DayBitAt(text_) != 0) {
    window[0] = 0xFF;
    while (uint8_t bit = DayBitAt(text_)) {
      window[1] |= bit;
      text_.Advance(2);
      text_.SkipBlanks(kSkipLimit);
    }
  } else if (text_.Peek(TimTokenLength(text_)) == '.') {
    // A time with no date part: every day.
    window[0] = 0x00;
    window[1] = 0x7F;
    timesFollow = true;
  } else if (CBE_ERR code = GetTimDate(window)) {
    return code;
  }
  if (timesFollow || text_.AtDigit()) {
    if (CBE_ERR code = GetStartStopTime(window)) return code;
  } else {
    window[2] = kHourBase;
    window[3] = 0;
    window[4] = kHourBase + 24;
    window[5] = 0;
  }
  return OpenGroup(reverse_code::kTimeWindow, window, false);
}

// month-day-year, each part optional; an empty part means any.
CBE_ERR ReverseCbeEncoder::GetTimDate(TimeBytes& window) {
  DigitRun month = text_.ReadNumber(2);
  if (!text_.Match("-") || (month.digits > 0 && (month.value < 1 || month.value > 12))) return CBE_BAD_TIME;
  DigitRun day = text_.ReadNumber(2);
  if (!text_.Match("-") || (day.digits > 0 && (day.value < 1 || day.value > 31))) return CBE_BAD_TIME;
  int32_t year = 0x7F;
  if (text_.AtDigit()) {
    year = text_.ReadNumber(2).value;
    if (text_.Peek() != ' ' && text_.Peek() != ')') return CBE_BAD_TIME;
  }
  window[0] = static_cast<uint8_t>(month.value * 16 + day.value / 2);
  window[1] = static_cast<uint8_t>(128 * (day.value % 2) + year);
  for (size_t skipped = 0; skipped < kSkipLimit; ++skipped) {
    char c = text_.Peek();
    if (c == '\0' || c == ')' || EquationText::IsDigit(c)) break;
    text_.Advance();
  }
  return CBE_VALID;
}

CBE_ERR ReverseCbeEncoder::GetStartStopTime(TimeBytes& window) {
  int32_t startHour = 0, startMinute = 0, stopHour = 0, stopMinute = 0;
  if (!ReadHourMinute(text_, startHour, startMinute)) return CBE_INVALID;
  if (text_.SkipBlanks(kSkipLimit) == 0 || !text_.AtDigit()) return CBE_INVALID;
  if (!ReadHourMinute(text_, stopHour, stopMinute)) return CBE_INVALID;
  if (!IsWindowTime(startHour, startMinute) || !IsWindowTime(stopHour, stopMinute)) return CBE_TIME_OUT_OF_RANGE;
  if (stopHour * 60 + stopMinute <= startHour * 60 + startMinute) return CBE_STOP_NOT_AFTER_START;
  window[2] = static_cast<uint8_t>(kHourBase + startHour);
  window[3] = static_cast<uint8_t>(startMinute);
  window[4] = static_cast<uint8_t>(kHourBase + stopHour);
  window[5] = static_cast<uint8_t>(stopMinute);
  return CBE_VALID;
}

CBE_ERR ReverseCbeEncoder::OpenGroup(uint8_t code, std::span<const uint8_t> parameters, bool isNot) {
  uint8_t bytes[1 + std::tuple_size_v<TimeBytes>];
  bytes[0] = code;
  std::copy(parameters.begin(), parameters.end(), bytes + 1);
  // A group counts as one operand of the group around it.
  if (!open_.empty()) ++open_.back().operands;
  if (CBE_ERR result = Put(std::span<const uint8_t>(bytes, 1 + parameters.size()))) return result;
  open_.push_back({isNot, 0});
  return CBE_VALID;
}

CBE_ERR ReverseCbeEncoder::CloseGroup() {
  // A ")" with no group open would leave a record that the panel reads differently.
  if (open_.empty()) return CBE_INVALID;
  if (open_.back().isNot && open_.back().operands > 1) return CBE_INVALID;
  const uint8_t end[] = {reverse_code::kEnd};
  if (CBE_ERR code = Put(end)) return code;
  open_.pop_back();
  closed_ = open_.empty();
  return CBE_VALID;
}

CBE_ERR ReverseCbeEncoder::AddOperand(std::span<const uint8_t> bytes) {
  // The equation is one group: a zone or device before it would be all the panel reads.
  if (open_.empty()) return CBE_INVALID;
  ++open_.back().operands;
  return Put(bytes);
}

CBE_ERR ReverseCbeEncoder::Put(std::span<const uint8_t> bytes) {
  if (count_ + bytes.size() > CBE_RECORD_SIZE) return CBE_TOO_LONG;
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(count_));
  count_ += bytes.size();
  return CBE_VALID;
}

CBE_ERR EncodeReverseCbe(const char* text, PanelLayout layout, CbeRecord out) {
  return ReverseCbeEncoder(text, layout).Encode(out);
}

}  // namespace qx7391
