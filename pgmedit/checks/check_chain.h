#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pgmedit::checks {

// The values a chain step passes to its saved query, by position.
enum class ChainValue { Node, Site, Zero, ZoneKind, HighZone, LowZone };

struct ChainStep {
  std::optional<int32_t> progress;        // empty: the bar stays
  std::optional<std::string_view> action;  // empty: no caption and no yield
  std::string_view query;
  std::vector<ChainValue> parameters;
  bool closesPassRecordsets = false;       // after its yield, before its parameters
};

// The saved queries that judge the node, in the order they run. The error count is taken
// after the last but one; the last one's affected rows are the annunciator errors.
std::span<const ChainStep> CheckChain();

}  // namespace pgmedit::checks
