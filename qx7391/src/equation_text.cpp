#include "equation_text.h"

#include <cstring>

namespace qx7391 {

EquationText::EquationText(const char* text, size_t limit) {
  if (text == nullptr) return;
  size_t length = strnlen(text, limit + 1);
  if (length > limit) {
    tooLong_ = true;
    return;
  }
  text_.assign(text, length);
  for (char& c : text_) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

char EquationText::Peek(size_t ahead) const {
  size_t at = position_ + ahead;
  return at < text_.size() ? text_[at] : '\0';
}

void EquationText::Advance(size_t count) {
  position_ += count;
  if (position_ > text_.size()) position_ = text_.size();
}

bool EquationText::StartsWith(std::string_view word) const {
  return std::string_view(text_).substr(position_).starts_with(word);
}

bool EquationText::Match(std::string_view word) {
  if (!StartsWith(word)) return false;
  Advance(word.size());
  return true;
}

DigitRun EquationText::ReadNumber(size_t maxDigits) {
  const char* cursor = text_.c_str() + position_;
  DigitRun run = ReadDigitRun(cursor, kNumberCeiling, maxDigits);
  position_ += run.digits;
  return run;
}

size_t EquationText::SkipBlanks(size_t max) {
  size_t skipped = 0;
  while (skipped < max && Peek() == ' ') {
    Advance();
    ++skipped;
  }
  return skipped;
}

}  // namespace qx7391
