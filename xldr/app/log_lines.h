#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The colours of the message log's lines, and the saved log.
namespace log_lines {

struct RGB {
  uint8_t red, green, blue;
  bool operator==(const RGB&) const = default;
};

// Error, warning, progress and red for the codes 0 to 3; any other code draws as an error, and
// so do the link's traffic lines, which carry no code at all.
RGB ColourOf(int32_t code);

// Writes the lines in the order given (newest first), each ended by one line feed, replacing any
// file of that name. False when the file cannot be created or written completely.
bool SaveLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace log_lines
