#pragma once
#include <cstdint>

namespace prolarch {

// The schema level ([Globals] [DbVersion]) of the database template this release ships, and so the
// newest level its programs read: a file of a higher level was made by a newer release. A program
// that cannot find the template holds a file against this.
inline constexpr int16_t kNewestDatabaseVersion = 2;

}  // namespace prolarch
