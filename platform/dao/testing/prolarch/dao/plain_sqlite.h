#pragma once
// For tests only: statements on a file through a plain SQLite connection of the test's own, for
// what the layer's defensive connections refuse to do to a file: a change of schema that reads the
// file's views (ALTER TABLE), a table's statement written directly, a function or a collation
// sequence of the test's own.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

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

// The first column of every row of `sql`, as text.
inline std::vector<std::string> Texts(sqlite3* db, const std::string& sql, const std::string& parameter) {
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &read, nullptr) != SQLITE_OK) throw std::runtime_error(sql);
  sqlite3_bind_text(read, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<std::string> texts;
  while (sqlite3_step(read) == SQLITE_ROW) texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
  sqlite3_finalize(read);
  return texts;
}

inline std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Gives back its argument: a function that only the test's own connections know.
inline void Refused(sqlite3_context* context, int, sqlite3_value** values) { sqlite3_result_value(context, values[0]); }

// Bytes in their order: a collation sequence that only the test's own connections know.
inline int RefusedOrder(void*, int aLength, const void* a, int bLength, const void* b) {
  const int common = std::memcmp(a, b, static_cast<size_t>(std::min(aLength, bLength)));
  return common != 0 ? common : aLength - bLength;
}

}  // namespace detail

// Runs `sql` (one or more statements) on the file, with the function refused() and the collation
// sequence refused known. With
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
  sqlite3_create_collation(db, "refused", SQLITE_UTF8, nullptr, detail::RefusedOrder);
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

// Makes the file's table `table` again from its statement with `from` replaced by `to` (which must
// be in it), its rows and its indexes kept: a table that somebody else defined otherwise.
inline void RedefineTable(const std::string& path, const std::string& table, const std::string& from,
                          const std::string& to) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path);
  }
  try {
    const std::vector<std::string> create =
        detail::Texts(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?", table);
    if (create.size() != 1 || create[0].find(from) == std::string::npos)
      throw std::runtime_error("no '" + from + "' in the table " + table);
    std::string changed = create[0];
    changed.replace(changed.find(from), from.size(), to);
    const std::vector<std::string> indexes =
        detail::Texts(db, "SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL", table);
    detail::Run(db, "BEGIN; CREATE TABLE prolarch_kept AS SELECT * FROM " + detail::Quoted(table) + "; DROP TABLE " +
                        detail::Quoted(table) + "; " + changed);
    // The columns that it stores as before; a generated one gets its values of its own.
    std::string columns;
    const std::vector<std::string> kept = detail::Texts(db, "SELECT name FROM pragma_table_info(?)", "prolarch_kept");
    for (const std::string& column : detail::Texts(db, "SELECT name FROM pragma_table_info(?)", table))
      if (std::find(kept.begin(), kept.end(), column) != kept.end())
        columns += (columns.empty() ? "" : ", ") + detail::Quoted(column);
    std::string script = "INSERT INTO " + detail::Quoted(table) + " (" + columns + ") SELECT " + columns +
                         " FROM prolarch_kept; DROP TABLE prolarch_kept;";
    for (const std::string& index : indexes) script += index + ";";
    detail::Run(db, script + " COMMIT;");
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
}

}  // namespace prolarch::dao::test
