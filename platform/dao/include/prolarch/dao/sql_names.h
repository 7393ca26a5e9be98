#pragma once
#include <string>
#include <string_view>

namespace prolarch::dao {

// `name` as a quoted SQL name, whatever characters it holds: the one way to put a name that the
// program did not write itself (one read from a file's schema) into a statement.
std::string QuoteName(std::string_view name);

// Whether two names are one name to SQLite, and so to the programs: ASCII letters match without
// regard to case, every other byte as it is. The one rule for the names of tables, columns,
// views, triggers and indexes, wherever the programs compare them.
bool SameSqlName(std::string_view a, std::string_view b) noexcept;

// Orders names so that the names SameSqlName matches are one key.
struct SqlNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

}  // namespace prolarch::dao
