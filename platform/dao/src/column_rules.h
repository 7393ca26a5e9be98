#pragma once
#include <string>
#include <string_view>

namespace prolarch::dao {

// Gives every column that a CREATE TABLE or ALTER TABLE ... ADD COLUMN statement defines the
// engine's rules for its declared type, so that a write the engine would refuse is refused
// whether it comes through a recordset or an SQL statement: CHECK rules for type, range and
// length named after the error they raise (rule_names.h), a NOCASE collation for text that
// names none, and no Null in a key column. Any other statement comes back as it was.
std::string WithDeclaredTypeRules(std::string_view statement);

}  // namespace prolarch::dao
