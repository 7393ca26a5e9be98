#pragma once
#include <string>

namespace ledgerio {

// True when the file is open anywhere, in this process or another. Where the file system
// cannot tell (no leases there, or the file is another user's), an open database counts as in
// use only while some connection holds a lock on it.
bool IsFileInUse(const std::string& path);

}  // namespace ledgerio
