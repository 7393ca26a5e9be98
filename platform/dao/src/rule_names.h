#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prolarch::dao {

// Rules that stand for one of the engine's errors are named "jet<number> <field>"
// ("jet3163 Node Name"), so that SQLite's report of the broken rule gives back the number.
// Schema authors may name their own rules this way too (a rule against empty text named
// "jet3315 <field>" fails with 3315).
std::string RuleName(int32_t number, std::string_view field);
std::optional<int32_t> RuleNumber(std::string_view ruleName);
// The description of the error that a broken rule raises.
std::string RuleDescription(int32_t number, std::string_view ruleName);

}  // namespace prolarch::dao
