#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include <prolarch/platform/registry.h>

#include "settings_document.h"
#include "store_cache.h"
#include "store_file.h"

namespace prolarch::registry {
namespace {

thread_local std::string lastErrorText;

// A damaged store is an operator's problem, not a developer's: say so on stderr, once per
// distinct fault, however often the programs look at the store.
void ReportOnce(const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard lock(mutex);
  if (reported.insert(text).second) std::fprintf(stderr, "prolarch: %s\n", text.c_str());
}

int32_t Fail(int32_t code, const std::filesystem::path& file, const std::string& why) {
  lastErrorText = "settings store " + file.string() + ": " + why;
  ReportOnce(lastErrorText);
  return code;
}

// The store as it is on disk now (from this process's copy when the file has not changed).
int32_t Load(const std::filesystem::path& file, std::shared_ptr<const SettingsDocument>& document) {
  LoadedStore loaded = LoadStore(file);
  if (loaded.result != kSuccess) return Fail(loaded.result, file, loaded.error);
  document = std::move(loaded.document);
  return kSuccess;
}

int32_t FindValue(const std::filesystem::path& file, std::string_view key, std::string_view name, ValueType type,
                  std::shared_ptr<const SettingsDocument>& document, const StoredValue*& found) {
  if (!IsValidKeyPath(key) || !IsValidValueName(name)) return kInvalidParameter;
  if (const int32_t result = Load(file, document); result != kSuccess) return result;
  found = document->Find(key, name);
  if (found == nullptr) return kNotFound;
  return found->type == type ? kSuccess : kWrongType;
}

// Loads, changes one value and writes the file back, all under the write lock. A store that
// cannot be read or parsed is never written: that would replace it with less than it holds.
int32_t ChangeValue(const std::filesystem::path& file, std::string_view key, std::string_view name, ValueType type,
                    std::string data) {
  if (!IsValidKeyPath(key) || !IsValidValueName(name)) return kInvalidParameter;
  const StoreWriteLock lock(file);
  if (!lock.Held()) return Fail(kCannotWrite, file, lock.Error());
  std::shared_ptr<const SettingsDocument> stored;
  if (const int32_t result = Load(file, stored); result != kSuccess) return result;
  SettingsDocument changed = *stored;
  StoredValue& value = changed.Ensure(key, name);
  value.type = type;
  value.data = std::move(data);
  std::string error;
  if (!ReplaceStoreFile(file, FormatSettings(changed), error)) return Fail(kCannotWrite, file, error);
  return kSuccess;
}

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return ".";
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SettingsStore::DefaultPath() {
  if (const char* named = std::getenv("PROLARCH_REGISTRY"); named != nullptr && *named != '\0') return named;
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    config = xdg;
  } else {
    config = HomeFolder() / ".config";
  }
  return config / "prolarch" / "registry.ini";
}

int32_t SettingsStore::ReadText(std::string_view key, std::string_view name, char* buffer, uint32_t size,
                                uint32_t* length) const {
  if (buffer == nullptr) return kInvalidParameter;
  std::shared_ptr<const SettingsDocument> document;
  const StoredValue* value = nullptr;
  if (const int32_t result = FindValue(file_, key, name, ValueType::Text, document, value); result != kSuccess) {
    return result;
  }
  const std::string& data = value->data;
  const bool terminated = !data.empty() && data.back() == '\0';
  const size_t needed = data.size() + (terminated ? 0 : 1);
  if (length != nullptr) *length = static_cast<uint32_t>(needed);
  if (needed > size) return kMoreData;
  std::memcpy(buffer, data.data(), data.size());
  buffer[needed - 1] = '\0';
  return kSuccess;
}

int32_t SettingsStore::ReadDword(std::string_view key, std::string_view name, uint32_t* value) const {
  if (value == nullptr) return kInvalidParameter;
  std::shared_ptr<const SettingsDocument> document;
  const StoredValue* found = nullptr;
  if (const int32_t result = FindValue(file_, key, name, ValueType::Dword, document, found); result != kSuccess) {
    return result;
  }
  *value = DwordOf(found->data);
  return kSuccess;
}

int32_t SettingsStore::WriteText(std::string_view key, std::string_view name, const char* data, uint32_t size) {
  if (data == nullptr && size > 0) return kInvalidParameter;
  return ChangeValue(file_, key, name, ValueType::Text, size == 0 ? std::string() : std::string(data, size));
}

int32_t SettingsStore::WriteDword(std::string_view key, std::string_view name, uint32_t value) {
  return ChangeValue(file_, key, name, ValueType::Dword, DwordBytes(value));
}

std::string SettingsStore::LastErrorText() { return lastErrorText; }

}  // namespace prolarch::registry
