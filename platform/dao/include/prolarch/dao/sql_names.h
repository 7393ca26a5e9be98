#pragma once
#include <string>
#include <string_view>

namespace prolarch::dao {

// `name` as a quoted SQL name, whatever characters it holds: the one way to put a name that the
// program did not write itself (one read from a file's schema) into a statement.
std::string QuoteName(std::string_view name);

}  // namespace prolarch::dao
