#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace prolarch::dao {

class Database;
class DatabaseTemplate;

// Where a file's tables are not the template's: the first table that differs, and how it does.
struct TableDifference {
  std::string table;
  std::string how;  // a clause that follows the table's name: "is not in the file", ...
};

// Holds a file's tables against the template's. A file is a programming database of the
// template's version only when each of the template's tables is in it as the template defines it
// (columns, declared types, rules, keys, conflict clauses, row ids) with no unique index but the
// template's: the programs' own writes then behave as they were written to. The file's tables
// that the template lacks are never read or written and are let be.
//
// Planner statistics are the programs' own (they keep none), never a file's: the statistics a
// file holds are dropped when it may be written (in one transaction, once the tables are found
// the template's), and a file that cannot be written is refused with them. Anything else is
// never written. Failures to read or write the file raise DaoError.
[[nodiscard]] std::optional<TableDifference> MatchTemplateTables(Database& db, const DatabaseTemplate& databaseTemplate);

// Prepares, without running it, an insert into each of the template's tables, which SQLite can
// build only when it can maintain every index of the file on the table: one that needs a
// function or a collation sequence this program lacks fails here with the error a write would
// give (3251, naming the file and the index), rather than in the middle of a change. Nothing is
// written.
void PrepareTemplateTableWrites(Database& db, const DatabaseTemplate& databaseTemplate);

// Makes the template's table `table` anew in `db`, empty, exactly as the template defines it: the
// table of that name (by the one letter-case rule of sql_names.h) is dropped first, with its
// indexes and triggers. For a copy of a file that is being made the template's; the template's
// indexes on the table are the caller's to make. 3078 when the template has no such table.
void RemakeTemplateTable(Database& db, const DatabaseTemplate& databaseTemplate, std::string_view table);

}  // namespace prolarch::dao
