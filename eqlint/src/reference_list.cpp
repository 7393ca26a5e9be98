#include "reference_list.h"

#include <algorithm>

namespace eqlint {
namespace {

constexpr int16_t kEndOfList = -1;
constexpr int32_t kModuleBias = 100;
// Numbers are read as far as their digits go; one too large for a 16-bit value is kept at the
// largest instead of wrapping into some other point's number.
constexpr int32_t kLargestValue = INT16_MAX;

class ReferenceWriter {
public:
  explicit ReferenceWriter(std::span<int16_t> values) : values_(values) {}

  void Add(int32_t first, int32_t second) {
    // Room is kept for the -1 that ends the list.
    if (count_ + 3 > values_.size()) {
      overflowed_ = true;
      return;
    }
    values_[count_++] = static_cast<int16_t>(first);
    values_[count_++] = static_cast<int16_t>(second);
  }

  int32_t Finish() {
    if (values_.empty()) return kEndOfList;
    if (overflowed_) {
      values_[0] = kEndOfList;
      return kEndOfList;
    }
    values_[count_] = kEndOfList;
    return static_cast<int32_t>(count_);
  }

private:
  std::span<int16_t> values_;
  size_t count_ = 0;
  bool overflowed_ = false;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLeadingDigit(char c) { return c >= '1' && c <= '9'; }

char CharAt(std::string_view text, size_t at) { return at < text.size() ? text[at] : '\0'; }

// The decimal number whose digits start at `at` (0 when none does).
int32_t NumberAt(std::string_view text, size_t at) {
  int32_t value = 0;
  for (; IsDigit(CharAt(text, at)); ++at) value = std::min(value * 10 + (text[at] - '0'), kLargestValue);
  return value;
}

// A zone is "Z" and a number that does not begin with 0.
void ListZones(std::string_view text, ReferenceWriter& out) {
  for (size_t at = text.find('Z'); at != std::string_view::npos; at = text.find('Z', at)) {
    if (IsLeadingDigit(CharAt(text, at + 1))) {
      out.Add(0, NumberAt(text, at + 1));
      at += 1;
    } else {
      at += 2;
    }
  }
}

// A device is "L", a loop, and "D" or "M" with the device number. The letter is looked for one
// character after a one-digit loop and two after loop 10, so other two-digit loops add nothing.
void ListDevices(std::string_view text, ReferenceWriter& out) {
  for (size_t at = text.find('L'); at != std::string_view::npos; at = text.find('L', at)) {
    if (!IsLeadingDigit(CharAt(text, at + 1))) {
      at += 2;
      continue;
    }
    int32_t loop = NumberAt(text, at + 1);
    size_t letter = at + 1 + (loop == 10 ? 2 : 1);
    int32_t device = NumberAt(text, letter + 1);
    if (CharAt(text, letter) == 'D') out.Add(loop, device);
    if (CharAt(text, letter) == 'M') out.Add(loop, std::min(device + kModuleBias, kLargestValue));
    at = letter;
  }
}

}  // namespace

int32_t ListReferences(std::string_view text, std::span<int16_t> values) {
  ReferenceWriter out(values);
  ListZones(text, out);
  ListDevices(text, out);
  return out.Finish();
}

}  // namespace eqlint
