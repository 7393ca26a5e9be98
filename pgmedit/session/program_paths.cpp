#include "session/program_paths.h"

#include <filesystem>
#include <system_error>

namespace pgmedit {

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : program.parent_path().string();
}

std::string DataFolder() {
  return (std::filesystem::path(ProgramFolder()) / ".." / "share" / "prolarch").lexically_normal().string();
}

std::string HelpFilePath() { return DataFolder() + "/pgmedit.html"; }

}  // namespace pgmedit
