#include "files/file_test.h"

#include <filesystem>
#include <system_error>

namespace pgmedit {

bool FileExists(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return !error && size >= 1;
}

}  // namespace pgmedit
