#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <prolarch/dao/error.h>
#include <prolarch/dao/value.h>

namespace prolarch::dao {

class Database;

// The first of `rows` (a row query on `db` with `parameters`, its columns named as those of the
// table that the CREATE TABLE statement `definition` defines) that the rule of the definition that
// `refusal` names refuses (DaoError::Rule: one of its CHECK rules), named by its values of the
// columns `key`: "[Loop ID] 1, [Device ID] 3"; nothing when the refusal names no rule of the
// definition, or every row meets it.
std::optional<std::string> FirstRefusedRow(Database& db, const DaoError& refusal, std::string_view definition,
                                           std::string_view rows, std::span<const Value> parameters,
                                           std::span<const std::string> key);

}  // namespace prolarch::dao
