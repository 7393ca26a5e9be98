#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "digit_run.h"

namespace qx7391 {

// The upper-cased copy of an equation text that the encoders scan, with a cursor.
// Reading at or past the end gives '\0', so a scan never leaves the copy.
class EquationText {
public:
  // Copies at most `limit` characters; a longer text is marked TooLong and left empty.
  // A null text reads as empty.
  EquationText(const char* text, size_t limit);

  bool TooLong() const { return tooLong_; }
  char Peek(size_t ahead = 0) const;
  void Advance(size_t count = 1);
  bool AtDigit() const { return IsDigit(Peek()); }
  bool Contains(char c) const { return text_.find(c) != std::string::npos; }

  // True when `word` stands at the cursor; the cursor stays.
  bool StartsWith(std::string_view word) const;
  // Consumes `word` when it stands at the cursor.
  bool Match(std::string_view word);

  // Consumes up to `maxDigits` decimal digits at the cursor (no digit gives 0).
  DigitRun ReadNumber(size_t maxDigits = SIZE_MAX);
  // Consumes up to `max` blanks; returns how many.
  size_t SkipBlanks(size_t max = SIZE_MAX);

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

private:
  std::string text_;
  size_t position_ = 0;
  bool tooLong_ = false;
};

}  // namespace qx7391
