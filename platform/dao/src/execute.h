#pragma once
#include <prolarch/dao/value.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "connection.h"

namespace prolarch::dao {

// Runs one statement that gives no rows, with its parameters bound in order, and returns the
// number of rows it inserted, changed or deleted (0 for any other statement).
int32_t ExecuteStatement(Connection& connection, std::string_view sql, std::span<const Value> parameters);

// "SELECT * FROM table ..." and a bare table name open on the table itself; anything else is a
// query whose rows are copied.
struct RecordsetSource;
RecordsetSource SourceFor(Connection& connection, std::string_view sql, std::span<const Value> parameters);

}  // namespace prolarch::dao
