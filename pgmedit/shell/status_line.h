#pragma once
#include <functional>
#include <string>

namespace pgmedit {

// Writes a text into the main window's status line.
using StatusLine = std::function<void(const std::string&)>;

}  // namespace pgmedit
