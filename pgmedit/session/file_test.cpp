#include "session/file_test.h"

#include <filesystem>
#include <system_error>

#include "session/basic_semantics.h"

namespace pgmedit {

int16_t FileExists(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return basic::FromBool(!error && size >= 1);
}

}  // namespace pgmedit
