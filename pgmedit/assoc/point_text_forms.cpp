#include "assoc/point_text_forms.h"

#include <cstdlib>

namespace pgmedit::assoc {
namespace {

std::string Padded(int16_t value, size_t width) {
  std::string digits = std::to_string(std::abs(static_cast<int32_t>(value)));
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

// The number in characters `first` to `first + count - 1` (counted from 1): blanks skipped, an
// optional sign, then decimal digits up to the first other character; 0 when there is none.
int16_t NumberAt(std::string_view text, size_t first, size_t count) {
  std::string_view slice = first - 1 < text.size() ? text.substr(first - 1, count) : std::string_view();
  while (!slice.empty() && slice.front() == ' ') slice.remove_prefix(1);
  bool negative = false;
  if (!slice.empty() && (slice.front() == '-' || slice.front() == '+')) {
    negative = slice.front() == '-';
    slice.remove_prefix(1);
  }
  int32_t value = 0;  // at most three digits: always within 16 bits
  for (char c : slice) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return static_cast<int16_t>(negative ? -value : value);
}

bool CharacterIs(std::string_view text, size_t position, char letter) {
  return text.size() >= position && text[position - 1] == letter;
}

}  // namespace

std::string Convert_PointtoText(const PointAddress& point) {
  if (point.type == PointType::Zone) return "Z" + Padded(point.device, 3);
  return "L" + Padded(point.loop, 2) + (point.type == PointType::Detector ? "D" : "M") + Padded(point.device, 2);
}

std::string Convert_AnnuntoText(int16_t panel, int16_t point) {
  return "A" + Padded(panel, 2) + "P" + Padded(point, 2);
}

PointAddress Convert_TextToPoint(std::string_view text) {
  if (CharacterIs(text, 1, 'Z')) return {0, NumberAt(text, 2, 3), PointType::Zone};
  return {NumberAt(text, 2, 2), NumberAt(text, 5, 2),
          CharacterIs(text, 4, 'M') ? PointType::Module : PointType::Detector};
}

AnnunNumbers Convert_TextToAnnun(std::string_view text) { return {NumberAt(text, 2, 2), NumberAt(text, 5, 2)}; }

}  // namespace pgmedit::assoc
