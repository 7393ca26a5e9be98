// Arbitrary texts to the node-number field's parser, and arbitrary node lists to the Select Node
// list: a node number read is 1 to 240 and written in digits only; the list holds each node of
// 1 to 240 once, in text order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "node_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<uint8_t> node = node_numbers::ParseNodeNumber(text)) {
    if (*node < node_numbers::kLowest || *node > node_numbers::kHighest) std::abort();
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      std::abort();
  }
  const std::vector<std::string> items = node_numbers::ListItems(data, static_cast<uint16_t>(std::min<size_t>(size, 0xFFFF)));
  if (!std::is_sorted(items.begin(), items.end()) || std::adjacent_find(items.begin(), items.end()) != items.end())
    std::abort();
  for (const std::string& item : items) {
    const std::optional<uint8_t> node = node_numbers::ParseNodeNumber(item);
    if (!node || std::to_string(*node) != item) std::abort();
  }
  return 0;
}
