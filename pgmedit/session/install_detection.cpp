#include "session/install_detection.h"

#include <array>
#include <cstdint>

#include <prolarch/platform/registry.h>

#include "files/file_test.h"

namespace pgmedit {

namespace {

// The value is read into 320 characters of which 319 are offered, the last one for its
// terminating zero: a longer value does not fit and counts as missing.
constexpr uint32_t kInstallPathRoom = 319;

}  // namespace

std::string ReadInstallPath(std::string_view key) {
  std::array<char, kInstallPathRoom + 1> buffer{};
  uint32_t length = 0;
  const int32_t result = prolarch::registry::SettingsStore::Default().ReadText(
      key, kInstallPathValue, buffer.data(), kInstallPathRoom, &length);
  if (result != prolarch::registry::kSuccess || length == 0) return {};
  return std::string(buffer.data(), length - 1);  // without its terminating zero
}

std::string XldrProgram(const std::string& installFolder) { return installFolder + "/xldr"; }

bool XldrInstalledIn(const std::string& installFolder) {
  // An empty folder would make the test look for the program at the root of the file system.
  return !installFolder.empty() && FileExists(XldrProgram(installFolder));
}

}  // namespace pgmedit
