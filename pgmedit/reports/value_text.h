#pragma once
#include <string>
#include <string_view>

#include <prolarch/dao/value.h>

#include "definition.h"

namespace pgmedit::reports {

// What the format EXACT prints for a blank before a text's first visible character, and for an
// empty text (a missing value prints as nothing): a comparison of texts counts both, and on paper
// a blank at the start of a cell or an empty text cannot be seen.
inline constexpr std::string_view kShownLeadingBlank = "\u2423";
inline constexpr std::string_view kShownEmptyText = "\"\"";

// The text a value prints as in its format; the definition holds the TEXTS lists. An empty
// value prints as nothing (unless a TEXTS list names it, or the format is EXACT), and a value that
// its format cannot read prints as stored rather than hidden.
std::string ValueText(const prolarch::dao::Value& value, const ValueFormat& format, const Definition& definition);

// The texts of several fields' values, one blank between those that are not empty.
std::string JoinedText(const std::vector<std::string>& texts);

}  // namespace pgmedit::reports
