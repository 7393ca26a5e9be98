#include "row_walk.h"

#include <prolarch/dao/sql_names.h>
#include <prolarch/platform/debug_line.h>

namespace ledgerio {

std::optional<Recordset> SelectNodeRows(Database& db, const NodeRows& rows) {
  Recordset rs = db.OpenRecordset("SELECT * FROM " + prolarch::dao::QuoteName(rows.table) + " WHERE " + rows.criteria,
                                  prolarch::dao::RecordsetType::Snapshot, rows.values);
  if (rs.Eof()) return rs;
  const Value site = rs.Field("NetworkID");
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field("NetworkID") != site) {
      prolarch::DebugLine("Rows of node N%d in [%s] belong to more than one site; none are read.", rows.node, rows.table);
      return std::nullopt;
    }
  }
  rs.MoveFirst();
  return rs;
}

void ReportCapacityReached(const NodeRows& rows, uint16_t capacity) {
  prolarch::DebugLine("Node N%d has more rows in [%s] than the %d the caller holds; the rest are not read.", rows.node,
            rows.table, capacity);
}

}  // namespace ledgerio
