#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prolarch::dao {

class Database;

// One object of a database's schema as SQLite keeps it.
struct SchemaObject {
  std::string type;   // "table", "index", "view" or "trigger"
  std::string name;
  std::string table;  // the table or view it belongs to
  // Its CREATE statement; none for an index that a table's key or unique rule makes.
  std::optional<std::string> sql;

  friend bool operator==(const SchemaObject&, const SchemaObject&) = default;
};

// Every object of the database's own schema (not of a file attached to it), in the order stored.
std::vector<SchemaObject> ReadSchema(Database& db);

// Whether two CREATE statements define the same: their texts are equal but for blanks, comments,
// the letter case of words and names, and the quotes around names.
bool SameDefinition(std::string_view a, std::string_view b);

// Whether a CREATE INDEX statement makes a unique index.
bool MakesUniqueIndex(std::string_view sql);

// Whether the table of that name in the database's own schema has row ids (it is no table
// WITHOUT ROWID); 3078 naming it when there is no such table.
bool HasRowIds(Database& db, std::string_view table);

}  // namespace prolarch::dao
