#pragma once
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace qx7391 {

// Appends to a caller's character buffer, never past its end, and keeps it terminated.
// A text that does not fit is cut; Overflowed() tells so.
class BoundedText {
public:
  BoundedText(char* buffer, size_t size) : buffer_(buffer), size_(size) { Clear(); }

  void Clear() {
    length_ = 0;
    overflowed_ = false;
    if (size_ > 0) buffer_[0] = '\0';
  }

  void Append(std::string_view text) {
    for (char c : text) Put(c);
  }

  // Appends a number in decimal, at least `width` digits with leading zeros.
  void AppendNumber(long long value, int width = 1) {
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%0*lld", width, value);
    if (n > 0) Append(std::string_view(digits, static_cast<size_t>(n)));
  }

  char Last() const { return length_ > 0 ? buffer_[length_ - 1] : '\0'; }

  // Replaces the last character (the text must not be empty).
  void ReplaceLast(char c) {
    if (length_ > 0) buffer_[length_ - 1] = c;
  }

  bool Overflowed() const { return overflowed_; }

private:
  void Put(char c) {
    if (length_ + 1 >= size_) {
      overflowed_ = true;
      return;
    }
    buffer_[length_++] = c;
    buffer_[length_] = '\0';
  }

  char* buffer_;
  size_t size_;
  size_t length_ = 0;
  bool overflowed_ = false;
};

}  // namespace qx7391
