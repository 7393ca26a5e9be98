#pragma once
#include <string>

#include <prolarch/dao/value.h>

#include "definition.h"

namespace pgmedit::reports {

// The text a value prints as in its format; the definition holds the TEXTS lists. An empty
// value prints as nothing (unless a TEXTS list names it), and a value that its format cannot
// read prints as stored rather than hidden.
std::string ValueText(const prolarch::dao::Value& value, const ValueFormat& format, const Definition& definition);

// The texts of several fields' values, one blank between those that are not empty.
std::string JoinedText(const std::vector<std::string>& texts);

}  // namespace pgmedit::reports
