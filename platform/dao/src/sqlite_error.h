#pragma once
#include <sqlite3.h>

#include <string_view>

#include <prolarch/dao/error.h>

namespace prolarch::dao {

// What a failing call was doing, so that a busy file maps to the right "locked" error.
enum class Access { Read, Write };

// The DaoError that stands for SQLite's result `rc` on `db` (whose message gives the detail):
// constraint failures become the engine's numbers for the broken rule, a busy file the locked
// errors, a file that is no database 3343, a damaged one 3049.
DaoError SqliteError(sqlite3* db, int rc, Access access);
// Raises it.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int rc, Access access);

// 3049 for a damaged file (`path` may be empty or null when it is not known).
DaoError DamagedDatabase(const char* path);

// Checks a result that must be SQLITE_OK.
inline void CheckSqlite(sqlite3* db, int rc, Access access) {
  if (rc != SQLITE_OK) ThrowSqliteError(db, rc, access);
}

}  // namespace prolarch::dao
