#include "settings_document.h"

#include <algorithm>

namespace prolarch::registry {
namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

template <typename Items>
auto FindByName(Items& items, std::string_view name, auto nameOf) {
  return std::find_if(items.begin(), items.end(), [&](auto& item) { return SameName(nameOf(item), name); });
}

}  // namespace

std::string DwordBytes(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

uint32_t DwordOf(std::string_view bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes.size() && i < 4; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return value;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool IsValidKeyPath(std::string_view key) {
  if (key.empty() || key.front() == '\\' || key.back() == '\\') return false;
  if (key.find("\\\\") != std::string_view::npos) return false;
  return std::none_of(key.begin(), key.end(), IsControl);
}

bool IsValidValueName(std::string_view name) { return std::none_of(name.begin(), name.end(), IsControl); }

const StoredValue* SettingsDocument::Find(std::string_view key, std::string_view name) const {
  const auto k = FindByName(keys, key, [](const StoredKey& item) { return std::string_view(item.path); });
  if (k == keys.end()) return nullptr;
  const auto v = FindByName(k->values, name, [](const StoredValue& item) { return std::string_view(item.name); });
  return v == k->values.end() ? nullptr : &*v;
}

StoredValue& SettingsDocument::Ensure(std::string_view key, std::string_view name) {
  auto k = FindByName(keys, key, [](const StoredKey& item) { return std::string_view(item.path); });
  if (k == keys.end()) k = keys.insert(keys.end(), StoredKey{std::string(key), {}});
  auto v = FindByName(k->values, name, [](const StoredValue& item) { return std::string_view(item.name); });
  if (v == k->values.end()) v = k->values.insert(k->values.end(), StoredValue{std::string(name), ValueType::Text, {}});
  return *v;
}

}  // namespace prolarch::registry
