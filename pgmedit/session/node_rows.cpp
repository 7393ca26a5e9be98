#include "session/node_rows.h"

#include <prolarch/dao/sql_names.h>

#include <array>
#include <string>

namespace pgmedit {

prolarch::dao::Recordset OpenNodeRows(prolarch::dao::Database& db, std::string_view source, const NodeRef& node,
                                      std::string_view columns, prolarch::dao::RecordsetType type) {
  const std::array<prolarch::dao::Value, 2> key = {node.Network, node.Node};
  return db.OpenRecordset("SELECT " + std::string(columns) + " FROM " + prolarch::dao::QuoteName(source) +
                              " WHERE [NetworkID] = ? AND [Node ID] = ?",
                          type, key);
}

}  // namespace pgmedit
