#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace eqlint {

// Lists the point references of a CBE text into `values` as pairs and ends the list with -1;
// validates nothing. Gives the number of values before the -1. When the list and its -1 do
// not fit, `values` holds -1 alone (when it has room for that) and the result is -1.
int32_t ListReferences(std::string_view text, std::span<int16_t> values);

}  // namespace eqlint
