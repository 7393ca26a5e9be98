#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <prolarch/platform/registry.h>

namespace prolarch::registry {

struct StoredValue {
  std::string name;
  ValueType type = ValueType::Text;
  std::string data;  // the value's bytes; a Dword is four bytes, least significant first
};

struct StoredKey {
  explicit StoredKey(std::string keyPath) : path(std::move(keyPath)) {}

  std::string path;  // below HKEY_LOCAL_MACHINE, components joined by '\'
  std::vector<StoredValue> values;

  const StoredValue* Find(std::string_view name) const;
  // Adds the value; false when the key holds one of that name (in any letter case).
  bool Add(StoredValue value);
  StoredValue& Ensure(std::string_view name);

private:
  std::unordered_map<std::string, size_t> byName_;  // folded name -> index in values
};

// The whole store in memory, keys and values in file order. Keys and values are found through
// an index by folded name, so a store of many keys reads and changes in linear time.
struct SettingsDocument {
  std::vector<StoredKey> keys;

  const StoredValue* Find(std::string_view key, std::string_view name) const;
  // Adds an empty key; null when the document holds one of that path (in any letter case).
  StoredKey* Add(std::string_view key);
  // Creates the key and the value when missing; a new value gets the given name's spelling.
  StoredValue& Ensure(std::string_view key, std::string_view name);

private:
  std::unordered_map<std::string, size_t> byPath_;  // folded path -> index in keys
};

// A Dword's four bytes, least significant first, as the registry keeps them.
std::string DwordBytes(uint32_t value);
uint32_t DwordOf(std::string_view bytes);

// ASCII letters only: the names the programs use are plain ASCII, and folding bytes of
// other encodings could make two different names one.
bool SameName(std::string_view a, std::string_view b);
std::string FoldedName(std::string_view name);

// A key path is one or more non-empty components joined by '\'; a name holds no control
// character. Anything else could not be written into the file and read back unchanged.
bool IsValidKeyPath(std::string_view key);
bool IsValidValueName(std::string_view name);

// Parses the text of a store file. On failure `error` names the line and what is wrong.
bool ParseSettings(std::string_view text, SettingsDocument& document, std::string& error);
std::string FormatSettings(const SettingsDocument& document);

}  // namespace prolarch::registry
