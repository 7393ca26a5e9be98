#include "scan_text.h"

#include <algorithm>
#include <cstring>

namespace eqlint {

ScanText::ScanText(const char* text, size_t limit) {
  if (text == nullptr) return;
  limit = std::min(limit, kCapacity);
  size_t length = strnlen(text, limit + 1);
  if (length > limit) {
    tooLong_ = true;
    return;
  }
  for (size_t i = 0; i < length; ++i) {
    char c = text[i];
    text_[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  length_ = length;
}

char ScanText::Peek(size_t ahead) const {
  size_t at = position_ + ahead;
  return at < length_ ? text_[at] : '\0';
}

void ScanText::Advance(size_t count) { Seek(position_ + count); }

void ScanText::Seek(size_t position) { position_ = std::min(position, length_); }

bool ScanText::MatchOpening(std::string_view keyword) {
  size_t start = position_;
  if (!Rest().starts_with(keyword)) return false;
  Advance(keyword.size());
  SkipBlanks();
  if (Peek() == '(') {
    Advance();
    return true;
  }
  Seek(start);
  return false;
}

void ScanText::SkipBlanks(size_t max) {
  for (size_t skipped = 0; skipped < max && Peek() == ' '; ++skipped) Advance();
}

ScannedNumber ScanText::ReadNumber(size_t maxDigits) {
  ScannedNumber number;
  int64_t value = 0;
  while (number.digits < maxDigits && AtDigit()) {
    if (value <= kOutOfRange) value = value * 10 + (Peek() - '0');
    ++number.digits;
    Advance();
  }
  bool fits = number.digits <= kMaxDigits && value < kOutOfRange;
  number.value = fits ? static_cast<int32_t>(value) : kOutOfRange;
  return number;
}

std::string_view ScanText::ReadWord(size_t maxLength, std::string_view stops) {
  std::string_view rest = Rest();
  size_t length = std::min(rest.find_first_of(stops), std::min(maxLength, rest.size()));
  Advance(length);
  return rest.substr(0, length);
}

bool ScanText::WordValue(std::string_view word, int32_t& value) {
  if (word.empty()) return false;
  value = 0;
  for (char c : word) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace eqlint
