#pragma once
#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "worker_frame.h"

// The walk of the readers that select a node's rows: into the caller's array, one element per
// row, in the order the table yields them.
namespace ledgerio {

using prolarch::dao::Recordset;
using prolarch::dao::Value;

// A node's rows of one table: the criteria start with [Node ID] and bind their values.
struct NodeRows {
  const char* table;
  std::string criteria;
  std::vector<Value> values;
  int32_t node;
};

// The selected rows, or nothing (with a line naming the node) when they belong to more than
// one site: the readers select by node number alone, and rows of two sites must never be
// mixed into one node.
std::optional<Recordset> SelectNodeRows(Database& db, const NodeRows& rows);

// Says that the table held more matching rows than the caller's array.
void ReportCapacityReached(const NodeRows& rows, uint16_t capacity);

// Fills element `count` of the caller's array from each selected row with `fill(Recordset&,
// index)`, counting it. A row that fails is reported and not counted, and the walk goes on;
// the walk stops at `capacity`. Returns 1, or 3 after any of these or mixed sites.
template <typename Fill>
LEDGERIO_MGR_ERR WalkNodeRows(Database& db, const NodeRows& rows, uint16_t capacity, uint16_t& count, Fill&& fill) {
  std::optional<Recordset> selected = SelectNodeRows(db, rows);
  if (!selected) return LEDGERIO_MGR_DATABASE_ERROR;
  LEDGERIO_MGR_ERR result = LEDGERIO_MGR_SUCCESS;
  for (Recordset& rs = *selected; !rs.Eof(); rs.MoveNext()) {
    if (count == capacity) {
      ReportCapacityReached(rows, capacity);
      return LEDGERIO_MGR_DATABASE_ERROR;
    }
    try {
      fill(rs, count);
      ++count;
    } catch (const DaoError& error) {
      ReportDatabaseError(error);
      result = LEDGERIO_MGR_DATABASE_ERROR;
    }
  }
  return result;
}

}  // namespace ledgerio
