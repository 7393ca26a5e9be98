#include "settings_store_access.h"

#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/registry.h>

namespace registry = prolarch::registry;

int32_t ReportStoreFault(int32_t result) {
  if (result == registry::kCannotRead || result == registry::kCannotWrite || result == registry::kCorrupt) {
    DEBUG_WINDOW::AddToWindow(registry::SettingsStore::LastErrorText().c_str());
  }
  return result;
}

int32_t ReadStoredText(const char* key, const char* name, char* buffer, uint32_t size, uint32_t* length) {
  if (key == nullptr) return registry::kInvalidParameter;
  return ReportStoreFault(
      registry::SettingsStore::Default().ReadText(key, ValueName(name), buffer, size, length));
}
