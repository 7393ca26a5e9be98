#include "session/node_list.h"

#include <prolarch/dao/recordset.h>

namespace pgmedit {

std::vector<NodeListRow> ReadNodeList(prolarch::dao::Database& db) {
  std::vector<NodeListRow> rows;
  prolarch::dao::Recordset list = db.OpenRecordset("NodeSort", prolarch::dao::RecordsetType::Snapshot);
  for (; !list.Eof(); list.MoveNext())
    rows.push_back({list.Field("NetworkID").AsInt32(), list.Field("Node ID").AsInt16(),
                    list.Field("Job Name").AsTextOr("")});
  return rows;
}

}  // namespace pgmedit
