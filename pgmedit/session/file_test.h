#pragma once
#include <cstdint>
#include <string>

namespace pgmedit {

// True (-1) when the path names a file of 1 byte or more; False (0) for an empty file, a folder,
// a missing file or any path whose length cannot be read.
int16_t FileExists(const std::string& path);

}  // namespace pgmedit
