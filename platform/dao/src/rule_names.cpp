#include "rule_names.h"

#include <prolarch/dao/error.h>

#include <charconv>

namespace prolarch::dao {
namespace {
constexpr std::string_view kPrefix = "jet";
}

std::string RuleName(int32_t number, std::string_view field) {
  return std::string(kPrefix) + std::to_string(number) + " " + std::string(field);
}

std::optional<int32_t> RuleNumber(std::string_view ruleName) {
  if (ruleName.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const char* begin = ruleName.data() + kPrefix.size();
  const char* end = ruleName.data() + ruleName.size();
  int32_t number = 0;
  auto [p, ec] = std::from_chars(begin, end, number);
  if (ec != std::errc() || p == begin || (p != end && *p != ' ')) return std::nullopt;
  return number;
}

std::string RuleDescription(int32_t number, std::string_view ruleName) {
  const auto space = ruleName.find(' ');
  const std::string field = space == std::string_view::npos ? std::string() : std::string(ruleName.substr(space + 1));
  switch (number) {
    case jet::kTextTooLong: return "The text is too long for the field '" + field + "'.";
    case jet::kNumericOverflow: return "Numeric field overflow in the field '" + field + "'.";
    case jet::kTypeConversion: return "Data type conversion error in the field '" + field + "'.";
    case jet::kIndexNull: return "The key field '" + field + "' cannot contain a Null value.";
    case jet::kRequiredValueMissing: return "The field '" + field + "' cannot contain a Null value.";
    case jet::kZeroLengthNotAllowed: return "The field '" + field + "' cannot be a zero-length string.";
    default: return "One or more values are prohibited by the validation rule '" + field + "'.";
  }
}

}  // namespace prolarch::dao
