#include "node_numbers.h"

#include <algorithm>

namespace node_numbers {

std::vector<std::string> ListItems(const uint8_t* nodes, uint16_t count) {
  std::vector<std::string> items;
  for (uint16_t i = 0; i < count; ++i) {
    if (nodes[i] < kLowest || nodes[i] > kHighest) continue;
    const std::string item = std::to_string(nodes[i]);
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  std::sort(items.begin(), items.end());
  return items;
}

void InsertItem(std::vector<std::string>& items, const std::string& item) {
  items.insert(std::upper_bound(items.begin(), items.end(), item), item);
}

std::optional<uint8_t> ParseNodeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Past the highest node no further digit can bring the number back into range.
    if (value > kHighest) return std::nullopt;
  }
  if (value < kLowest) return std::nullopt;
  return static_cast<uint8_t>(value);
}

}  // namespace node_numbers
