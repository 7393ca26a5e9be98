#pragma once
// For fault tests only: a table of a file that refuses writes, whatever connection makes them. The
// layer's connections run no trigger of a file, so a refusal is put into what every connection
// must obey: a CHECK rule of the table, or an index that no connection of the programs can compute.
// Both are written through a plain SQLite connection of the test's own (plain_sqlite.h);
// connections already open on the file see them at their next statement.
#include <string>

#include "plain_sqlite.h"

namespace prolarch::dao::test {

namespace detail {

inline constexpr char kRule[] = ", CONSTRAINT [refused] CHECK";

// `text` inside an SQL string literal.
inline std::string InLiteral(const std::string& text) {
  std::string doubled;
  for (char c : text) doubled += c == '\'' ? std::string("''") : std::string(1, c);
  return doubled;
}

// Sets the definition of `table` to `newSql`, an SQL expression over its present one (`sql`).
inline std::string TableStatement(const std::string& table, const std::string& newSql) {
  return "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = " + newSql + " WHERE type = 'table' AND name = '" +
         InLiteral(table) + "'; PRAGMA writable_schema = OFF;";
}

}  // namespace detail

// Rows of `table` for which `condition` (an SQL expression over its columns) is true are refused
// when they are inserted or updated, whatever columns the update sets: the rule names every column.
// The refusal is the engine's validation error, 3316.
inline void RefuseRows(const std::string& path, const std::string& table, const std::string& condition) {
  // The rule's text inside an SQL literal, the table's column list spliced in.
  const std::string rule = std::string(detail::kRule) + " (NOT ((" + detail::InLiteral(condition) +
                           ") AND (coalesce(' || (SELECT [list] FROM [refused columns]) || ', 0) IS NOT NULL OR 1))))";
  RunPlainSql(path,
              "CREATE TEMP TABLE [refused columns] AS SELECT group_concat('[' || name || ']', ', ') AS [list] "
              "FROM pragma_table_info('" + detail::InLiteral(table) + "');" +
                  detail::TableStatement(table, "substr(rtrim(sql), 1, length(rtrim(sql)) - 1) || '" + rule + "'"),
              true);
}

// Every row of `table` that is written, by an insert or an update, is refused (3316).
inline void RefuseEveryRow(const std::string& path, const std::string& table) { RefuseRows(path, table, "1"); }

// Every deletion from `table`, every insert and every update of `column` fails: each must compute an
// index over `column` with a function that only the test's own connection knows. Reads and updates
// of the other columns go on.
inline void RefuseDeletes(const std::string& path, const std::string& table, const std::string& column) {
  RunPlainSql(path, "CREATE INDEX [refused " + table + "] ON [" + table + "] (refused([" + column + "]))");
}

// The table takes every write again.
inline void AllowWrites(const std::string& path, const std::string& table) {
  const std::string rule = std::string("instr(sql, '") + detail::kRule + "')";
  RunPlainSql(path,
              "DROP INDEX IF EXISTS [refused " + table + "];" +
                  detail::TableStatement(table, "CASE WHEN " + rule + " > 0 THEN substr(sql, 1, " + rule +
                                                    " - 1) || ')' ELSE sql END"),
              true);
}

}  // namespace prolarch::dao::test
