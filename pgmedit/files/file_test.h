#pragma once
#include <string>

// Whether a file is there to be used, as both the session and the database versions ask it.
namespace pgmedit {

// True when the path names a file of 1 byte or more; false for an empty file, a folder, a missing
// file or any path whose length cannot be read.
[[nodiscard]] bool FileExists(const std::string& path);

}  // namespace pgmedit
