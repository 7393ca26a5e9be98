#include <prolarch/utility/reg_util.h>

#include <prolarch/platform/registry.h>

#include "settings_store_access.h"

using prolarch::registry::SettingsStore;

int32_t REG_UTIL::GetRegistryDwordValue(const char* key, const char* name, uint32_t* value) {
  if (key == nullptr) return prolarch::registry::kInvalidParameter;
  return ReportStoreFault(SettingsStore::Default().ReadDword(key, ValueName(name), value));
}

int32_t REG_UTIL::SetRegistryDwordValue(const char* key, const char* name, uint32_t value) {
  if (key == nullptr) return prolarch::registry::kInvalidParameter;
  return ReportStoreFault(SettingsStore::Default().WriteDword(key, ValueName(name), value));
}

int32_t REG_UTIL::GetRegistryStringValue(const char* key, const char* name, char* buffer, uint32_t size) {
  return ReadStoredText(key, name, buffer, size, nullptr);
}

int32_t REG_UTIL::GetRegistryStringValueA(const char* key, const char* name, char* buffer, uint32_t size) {
  return GetRegistryStringValue(key, name, buffer, size);
}

int32_t REG_UTIL::SetRegistryStringValue(const char* key, const char* name, const char* text, uint32_t size) {
  if (key == nullptr) return prolarch::registry::kInvalidParameter;
  return ReportStoreFault(SettingsStore::Default().WriteText(key, ValueName(name), text, size));
}

int32_t REG_UTIL::SetRegistryStringValueA(const char* key, const char* name, const char* text, uint32_t size) {
  return SetRegistryStringValue(key, name, text, size);
}
