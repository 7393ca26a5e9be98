// Reverse binary to text. The record is read in prefix order and never past its 14 bytes.
#include "cbe_codec.h"
#include "cbe_reverse_encoder.h"
#include "cbe_terms.h"

namespace qx7391 {
namespace {

constexpr size_t kTimeBytes = 6;
constexpr uint8_t kHourBase = 0xE0;
constexpr uint8_t kLastZone = 0xF0;
constexpr uint8_t kNoStopFirstByte = 0xF0;

constexpr const char* kDayNames[] = {"SU", "MO", "TU", "WE", "TR", "FR", "SA"};

int32_t BigEndian24(const uint8_t* bytes) { return bytes[0] << 16 | bytes[1] << 8 | bytes[2]; }

void AppendClock(int32_t seconds, BoundedText& out) {
  out.AppendNumber(seconds / 3600, 2);
  out.Append(".");
  out.AppendNumber(seconds / 60 % 60, 2);
  out.Append(".");
  out.AppendNumber(seconds % 60, 2);
  out.Append(" ");
}

bool HasStop(const uint8_t* bytes) { return !(bytes[3] == kNoStopFirstByte && bytes[4] == 0 && bytes[5] == 0); }

// No encoder writes a stop before the start.
bool IsDelayReadable(const uint8_t* bytes) { return !HasStop(bytes) || BigEndian24(bytes + 3) >= BigEndian24(bytes); }

// The start of a delay and, unless it has no stop, its duration, each as HH.MM.SS and a blank.
void BinaryTimeToAscii(const uint8_t* bytes, BoundedText& out) {
  int32_t start = BigEndian24(bytes);
  AppendClock(start, out);
  if (HasStop(bytes)) AppendClock(BigEndian24(bytes + 3) - start, out);
}

void AppendHourMinute(uint8_t hour, uint8_t minute, BoundedText& out) {
  out.AppendNumber(static_cast<int32_t>(hour) - kHourBase, 2);
  out.Append(".");
  out.AppendNumber(minute, 2);
}

// Days of the week, or month-day-year with empty parts for any, then the start and stop times.
void BinaryWindowToAscii(const uint8_t* bytes, BoundedText& out) {
  if (bytes[0] == 0xFF) {
    for (int day = 0; day < 7; ++day) {
      if (bytes[1] & (0x80 >> day)) {
        out.Append(kDayNames[day]);
        out.Append(" ");
      }
    }
  } else {
    int32_t month = bytes[0] >> 4;
    int32_t day = (bytes[0] & 0x0F) * 2 + (bytes[1] >> 7);
    int32_t year = bytes[1] & 0x7F;
    if (month != 0) out.AppendNumber(month, 2);
    out.Append("-");
    if (day != 0) out.AppendNumber(day, 2);
    out.Append("-");
    if (year != 0x7F) out.AppendNumber(year, 2);
    out.Append(" ");
  }
  AppendHourMinute(bytes[2], bytes[3], out);
  out.Append(" ");
  AppendHourMinute(bytes[4], bytes[5], out);
}

const char* GroupWordOf(uint8_t code) {
  switch (code) {
    case reverse_code::kAnd: return "AND(";
    case reverse_code::kOr: return "OR(";
    case reverse_code::kNot: return "NOT(";
    case reverse_code::kXZone: return "XZONE(";
    case reverse_code::kDelay: return "DEL(";
    case reverse_code::kSoftDelay: return "SDEL(";
    case reverse_code::kTimeWindow: return "TIM(";
    default: return nullptr;
  }
}

// Decodes one byte (and the bytes its term carries) at `at`; false for a record that is bad there.
bool DecodeTerm(ConstCbeRecord binary, size_t& at, PanelLayout layout, BoundedText& out, int32_t& opened,
                int32_t& closed, bool& afterDelayTime) {
  uint8_t code = binary[at];
  bool delayTime = false;
  if (code >= 0x01 && code <= kLastZone) {
    out.Append("Z");
    out.AppendNumber(code);
    out.Append(" ");
  } else if (code == kDeviceMarker) {
    if (at + 2 >= CBE_RECORD_SIZE) return false;
    uint16_t device = static_cast<uint16_t>(binary[at + 1] << 8 | binary[at + 2]);
    if (!DeviceStatusZeroToAscii(device, layout, out)) return false;
    out.Append(" ");
    at += 2;
  } else if (code == reverse_code::kEnd) {
    // A blank that ends a delay time belongs to the time, so ")" follows it; any other
    // trailing blank becomes the ")".
    if (out.Last() == ' ' && !afterDelayTime) {
      out.ReplaceLast(')');
    } else {
      out.Append(")");
    }
    ++closed;
  } else if (const char* word = GroupWordOf(code)) {
    bool window = code == reverse_code::kTimeWindow;
    bool delay = code == reverse_code::kDelay || code == reverse_code::kSoftDelay;
    bool timed = window || delay;
    if (timed && at + kTimeBytes >= CBE_RECORD_SIZE) return false;
    if (delay && !IsDelayReadable(&binary[at + 1])) return false;
    out.Append(word);
    if (window) BinaryWindowToAscii(&binary[at + 1], out);
    if (delay) BinaryTimeToAscii(&binary[at + 1], out);
    delayTime = delay;
    if (timed) at += kTimeBytes;
    ++opened;
  } else {
    return false;
  }
  afterDelayTime = delayTime;
  return true;
}

}  // namespace

void DecodeReverseCbe(ConstCbeRecord binary, PanelLayout layout, BoundedText& out, int32_t* flag) {
  out.Clear();
  int32_t opened = 0;
  int32_t closed = 0;
  bool afterDelayTime = false;
  bool good = false;
  for (size_t at = 0; at < CBE_RECORD_SIZE; ++at) {
    if (!DecodeTerm(binary, at, layout, out, opened, closed, afterDelayTime)) break;
    if (closed == opened) {
      good = true;
      break;
    }
  }
  if (flag != nullptr) *flag = good ? 1 : 0;
}

}  // namespace qx7391
