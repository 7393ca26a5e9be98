// The settings step of our installer: records where the upload/download program is installed,
// so that the editor finds it. Usage: pgmedit-setup <install folder>. A value already present is
// left as it is. Exit code 0 on success, 1 on a bad call, 2 when the settings store fails.
#include <cstdio>
#include <string>

#include <prolarch/platform/registry.h>

#include "session/install_detection.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: pgmedit-setup <install folder>\n");
    return 1;
  }
  const std::string folder = argv[1];
  prolarch::registry::SettingsStore store = prolarch::registry::SettingsStore::Default();
  char probe[1];  // only whether the value is there matters
  int32_t result = store.ReadText(pgmedit::kXldr3_0Key, pgmedit::kInstallPathValue, probe, sizeof probe, nullptr);
  if (result == prolarch::registry::kNotFound)
    result = store.WriteText(pgmedit::kXldr3_0Key, pgmedit::kInstallPathValue, folder.c_str(),
                             static_cast<uint32_t>(folder.size() + 1));
  if (result == prolarch::registry::kSuccess || result == prolarch::registry::kMoreData) return 0;
  std::fprintf(stderr, "pgmedit-setup: the settings store %s failed (%d): %s\n", store.File().c_str(),
               static_cast<int>(result), prolarch::registry::SettingsStore::LastErrorText().c_str());
  return 2;
}
