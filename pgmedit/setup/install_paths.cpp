// The settings step of our installer: records where the upload/download program is installed,
// so that the editor finds it, and the workstation's install entry naming the data folder beside
// it (share/prolarch), where the libraries find the database template. Usage: pgmedit-setup
// <install folder>; --help prints the usage. A value already present is left as it is. Exit code
// 0 on success (and for --help), 2 on a bad call (an option, a second argument, no folder), when
// nothing is written, or when the settings store fails.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <prolarch/platform/registry.h>

#include "session/install_detection.h"

namespace {

using prolarch::registry::SettingsStore;

int32_t WriteWhenMissing(SettingsStore& store, const char* key, const char* name, const std::string& text) {
  char probe[1];  // only whether the value is there matters
  const int32_t result = store.ReadText(key, name, probe, sizeof probe, nullptr);
  if (result == prolarch::registry::kNotFound) {
    return store.WriteText(key, name, text.c_str(), static_cast<uint32_t>(text.size() + 1));
  }
  return result == prolarch::registry::kMoreData ? prolarch::registry::kSuccess : result;
}

constexpr char kUsage[] =
    "usage: pgmedit-setup <install folder>\n"
    "Records the install folder of the upload/download program and the data folder beside it in the\n"
    "settings store; values already there are kept.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // A folder name never starts with a dash here: whatever does is an option we do not know.
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    if (argc >= 2 && argv[1][0] == '-') std::fprintf(stderr, "pgmedit-setup: unknown option %s\n", argv[1]);
    else if (argc > 2) std::fprintf(stderr, "pgmedit-setup: one install folder only\n");
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string data = (std::filesystem::path(folder) / ".." / "share" / "prolarch").lexically_normal().string();
  SettingsStore store = SettingsStore::Default();
  int32_t result = WriteWhenMissing(store, pgmedit::kXldr3_0Key, pgmedit::kInstallPathValue, folder);
  if (result == prolarch::registry::kSuccess) {
    result = WriteWhenMissing(store, pgmedit::kWorkstationKey, pgmedit::kWorkstationPathValue, data);
  }
  if (result == prolarch::registry::kSuccess) return 0;
  std::fprintf(stderr, "pgmedit-setup: the settings store %s failed (%d): %s\n", store.File().c_str(),
               static_cast<int>(result), SettingsStore::LastErrorText().c_str());
  return 2;
}
