#pragma once
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace prolarch {

// The writable per-user folder for the work files that the programs once kept in their own
// folder: $XDG_DATA_HOME/prolarch, or ~/.local/share/prolarch when XDG_DATA_HOME is unset or
// not absolute. Ends without a separator.
inline std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::string(data) + "/prolarch";
  }
  std::string home;
  if (const char* value = std::getenv("HOME"); value != nullptr && value[0] != '\0') {
    home = value;
  } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    home = entry->pw_dir;
  } else {
    home = ".";
  }
  return home + "/.local/share/prolarch";
}

}  // namespace prolarch
