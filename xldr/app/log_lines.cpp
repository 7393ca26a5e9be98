#include "log_lines.h"

#include <fstream>

#include <prolarch/xldr/transfer_log.h>

namespace log_lines {

RGB ColourOf(int32_t code) {
  switch (static_cast<LogColour>(code)) {
    case LogColour::Warning: return {128, 128, 0};
    case LogColour::Progress: return {0, 0, 160};
    case LogColour::Red: return {255, 0, 0};
    default: return {160, 0, 0};
  }
}

bool SaveLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const std::string& line : lines) out << line << '\n';
  out.close();
  return !out.fail();
}

}  // namespace log_lines
