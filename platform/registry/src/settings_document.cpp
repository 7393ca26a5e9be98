#include "settings_document.h"

#include <algorithm>
#include <utility>

namespace prolarch::registry {
namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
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

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

const StoredValue* StoredKey::Find(std::string_view name) const {
  const auto found = byName_.find(FoldedName(name));
  return found == byName_.end() ? nullptr : &values[found->second];
}

bool StoredKey::Add(StoredValue value) {
  if (!byName_.emplace(FoldedName(value.name), values.size()).second) return false;
  values.push_back(std::move(value));
  return true;
}

StoredValue& StoredKey::Ensure(std::string_view name) {
  const auto [at, added] = byName_.emplace(FoldedName(name), values.size());
  if (added) values.push_back(StoredValue{std::string(name), ValueType::Text, {}});
  return values[at->second];
}

const StoredValue* SettingsDocument::Find(std::string_view key, std::string_view name) const {
  const auto found = byPath_.find(FoldedName(key));
  return found == byPath_.end() ? nullptr : keys[found->second].Find(name);
}

StoredKey* SettingsDocument::Add(std::string_view key) {
  if (!byPath_.emplace(FoldedName(key), keys.size()).second) return nullptr;
  return &keys.emplace_back(StoredKey(std::string(key)));
}

StoredValue& SettingsDocument::Ensure(std::string_view key, std::string_view name) {
  const auto [at, added] = byPath_.emplace(FoldedName(key), keys.size());
  if (added) keys.push_back(StoredKey(std::string(key)));
  return keys[at->second].Ensure(name);
}

}  // namespace prolarch::registry
