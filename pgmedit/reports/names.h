#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pgmedit::reports {

// The names and texts that report definitions and formulas share.

// Table, query, field and file names match without regard to letter case.
bool SameName(std::string_view a, std::string_view b);

// A table, query or field name that a report may name: not empty, no brackets, no control
// characters.
bool IsPlainName(std::string_view name);

// A text in double quotes starting at `at`, each doubled double quote standing for one. On
// success `at` moves past the closing quote; nothing when the text has no closing quote.
std::optional<std::string> ReadQuotedText(std::string_view text, size_t& at);

}  // namespace pgmedit::reports
