#include "string_texts.h"

#include <algorithm>
#include <vector>

namespace {
// Each deliverable keeps its texts in a file of its own under texts/.
std::vector<StringText> MergedTexts() {
  std::vector<StringText> all = {
#include "texts/utility.inc"
#include "texts/qx7391.inc"
#include "texts/xldr.inc"
#include "texts/ledgerio.inc"
  };
  std::stable_sort(all.begin(), all.end(), [](const StringText& a, const StringText& b) { return a.id < b.id; });
  return all;
}
}  // namespace

std::span<const StringText> AllStringTexts() {
  static const std::vector<StringText> texts = MergedTexts();
  return texts;
}
