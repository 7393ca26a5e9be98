#pragma once
#include <sqlite3.h>

#include <optional>
#include <string_view>

#include <prolarch/dao/error.h>

namespace prolarch::dao {

// SQLite names only what a statement needed and the connection lacks: a collation sequence ("no
// such collation sequence: x") or a function ("unknown function: f()", "no such function: f",
// "unsafe use of f()"). The programs' own statements use none of those, so where an index of the
// file needs it, that index is what fails: the error (3251) names the file, the index and what
// it needs, and says that the file holds an index this program cannot use. Nothing when `message`
// is of another kind or no index of the file needs what it names.
std::optional<DaoError> UnusableIndexError(sqlite3* db, std::string_view message);

}  // namespace prolarch::dao
