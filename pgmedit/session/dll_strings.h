#pragma once
#include <string>

namespace pgmedit {

// Cuts a fixed-length buffer that a library filled with a zero-terminated text and padded with
// blanks back to the text: the trailing blanks go, then the last character left (the zero).
std::string TrimDllString(const std::string& buffer);

}  // namespace pgmedit
