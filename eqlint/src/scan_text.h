#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eqlint {

// A number read from an equation text: its value and how many digits it had.
struct ScannedNumber {
  int32_t value = 0;
  size_t digits = 0;
};

// The upper-cased working copy of a CBE text that a check scans, with a cursor. Reading at
// or past the end gives '\0', so no reader ever leaves the copy.
class ScanText {
public:
  // The longest copy a check makes.
  static constexpr size_t kCapacity = 383;

  // Copies at most `limit` (up to kCapacity) characters; a longer text is marked TooLong and
  // reads as empty. A null text reads as empty.
  ScanText(const char* text, size_t limit);

  bool TooLong() const { return tooLong_; }
  char Peek(size_t ahead = 0) const;
  void Advance(size_t count = 1);
  size_t Position() const { return position_; }
  void Seek(size_t position);
  bool AtDigit() const { return IsDigit(Peek()); }

  // Consumes `keyword`, any number of blanks and "(" when they stand at the cursor; otherwise
  // the cursor stays.
  bool MatchOpening(std::string_view keyword);
  // Consumes up to `max` blanks.
  void SkipBlanks(size_t max = SIZE_MAX);
  // Consumes up to `maxDigits` decimal digits (no digit gives 0). A run of more than
  // kMaxDigits digits, or worth more than an int32_t, is read whole as kOutOfRange, so that it
  // fails every range check instead of wrapping into a valid value.
  ScannedNumber ReadNumber(size_t maxDigits = SIZE_MAX);
  // Consumes up to `maxLength` characters, stopping before the end or any of `stops`.
  std::string_view ReadWord(size_t maxLength, std::string_view stops);

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // Turns a word of digits into its value; false for an empty word or any other character.
  static bool WordValue(std::string_view word, int32_t& value);

  static constexpr int32_t kOutOfRange = INT32_MAX;
  // The longest digit run the checks take as a number (eleven digits and a terminator were
  // all the room a number ever had).
  static constexpr size_t kMaxDigits = 11;

private:
  std::string_view Rest() const { return std::string_view(text_ + position_, length_ - position_); }

  char text_[kCapacity + 1] = {};
  size_t length_ = 0;
  size_t position_ = 0;
  bool tooLong_ = false;
};

}  // namespace eqlint
