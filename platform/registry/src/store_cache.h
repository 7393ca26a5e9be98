#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "settings_document.h"

// The parsed store of each file this process uses, read again only when the file changed on
// disk: programs read dozens of values at start-up and a large store must not be read for each.
namespace prolarch::registry {

struct LoadedStore {
  int32_t result = kSuccess;  // kSuccess, kCannotRead or kCorrupt
  std::string error;          // why, for the two failures
  std::shared_ptr<const SettingsDocument> document;  // empty on failure
};

LoadedStore LoadStore(const std::filesystem::path& file);

}  // namespace prolarch::registry
