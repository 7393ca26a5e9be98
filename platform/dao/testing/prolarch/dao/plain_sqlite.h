#pragma once
// For tests only: statements on a file through a plain SQLite connection of the test's own, for
// what the layer's defensive connections refuse to do to a file: a change of schema that reads the
// file's views (ALTER TABLE), a table's statement written directly, a function of the test's own.
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace prolarch::dao::test {

namespace detail {

inline void Run(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error ? error : "failed";
    sqlite3_free(error);
    throw std::runtime_error(sql + ": " + text);
  }
}

// Gives back its argument: a function that only the test's own connections know.
inline void Refused(sqlite3_context* context, int, sqlite3_value** values) { sqlite3_result_value(context, values[0]); }

}  // namespace detail

// Runs `sql` (one or more statements) on the file, with the function refused() known. With
// `schemaWritten` (the schema's rows written directly), the schema's version moves on, so that
// the connections open on the file read it again.
inline void RunPlainSql(const std::string& path, const std::string& sql, bool schemaWritten = false) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path);
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_create_function(db, "refused", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, detail::Refused, nullptr,
                          nullptr);
  try {
    detail::Run(db, sql);
    if (schemaWritten) {
      sqlite3_stmt* read = nullptr;
      sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &read, nullptr);
      const int64_t version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int64(read, 0) : 0;
      sqlite3_finalize(read);
      detail::Run(db, "PRAGMA schema_version = " + std::to_string(version + 1));
    }
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

}  // namespace prolarch::dao::test
