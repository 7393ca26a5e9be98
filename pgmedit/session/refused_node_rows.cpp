#include "session/refused_node_rows.h"

#include <optional>
#include <string>
#include <vector>

#include <prolarch/dao/refused_rows.h>
#include <prolarch/dao/sql_names.h>

#include "session/node_data.h"

namespace pgmedit {

using prolarch::dao::DaoError;

DaoError WithRefusedRow(const DaoError& error, prolarch::dao::Database& db,
                        const prolarch::dao::DatabaseTemplate* heldAgainst, int32_t site, int16_t node) {
  if (!heldAgainst || error.Rule().empty()) return error;
  const std::vector<prolarch::dao::Value> key = {site, node};
  try {
    for (const char* table : kNodeTables) {
      const std::optional<std::string> row = prolarch::dao::FirstRefusedRow(
          db, error, heldAgainst->Definition(table),
          "SELECT * FROM " + prolarch::dao::QuoteName(table) + " WHERE [NetworkID] = ? AND [Node ID] = ?", key,
          heldAgainst->KeyColumns(table));
      if (row)
        return DaoError(error.Number(),
                        std::string(error.Description()) + " The node's row [" + table + "] " + *row +
                            " breaks the rule.",
                        error.Rule());
    }
  } catch (const DaoError&) {
    // A row that cannot be read is not named: the failure is told as it came.
  }
  return error;
}

}  // namespace pgmedit
