#include "session/dll_strings.h"

namespace pgmedit {

std::string TrimDllString(const std::string& buffer) {
  const size_t last = buffer.find_last_not_of(' ');
  if (last == std::string::npos) return {};
  return buffer.substr(0, last);
}

}  // namespace pgmedit
