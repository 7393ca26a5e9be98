#include <prolarch/dao/query_def.h>
#include <prolarch/ledgerio/graphic_labels.h>

#include <string>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "manager_state.h"
#include "worker_frame.h"

namespace ledgerio {
namespace {

using prolarch::dao::RecordsetType;

// The node selection entry of the row's site and node, or null (with a line) when the row lies
// outside the selection.
int32_t* SelectionEntry(LedgerioNodeSelection selection, const Recordset& row) {
  const int32_t site = row.Field("NetworkID").AsInt32();
  const int32_t node = row.Field("NodeID").AsInt32();
  if (site < 0 || site >= LEDGERIO_SELECTION_SITES || node < 1 || node > LEDGERIO_SELECTION_NODES) {
    prolarch::DebugLine("Graphic labels of site %d, node %d lie outside the node selection; the row is skipped.", site, node);
    return nullptr;
  }
  return &selection[site][node - 1];
}

// Runs `work(Database&)` on the graphic-label database, the file bound as kind 5.
template <typename Work>
LEDGERIO_MGR_ERR WithGraphicDatabase(const ErrorRule& rule, Work&& work) {
  const std::string path = BoundPath(DATABASE_TYPE_GRAPHIC_LABELS);
  return WithLockedDatabase(DatabaseSource::AtPath(path.c_str()), rule, work);
}

// The graphic-label database's queries as this library runs them, whatever texts the file holds
// under their names ("Get Individual Device", "GetAllDevicesSortedByDisplayID", "Get All Label
// Nodes"): a database file's own statements never run.
constexpr char kIndividualDevice[] =
    "SELECT [Label] FROM [Labels] "
    "WHERE [NetworkID] = :NID AND [LoopID] = :LID AND [DeviceID] = :DID AND [TypeID] = :TID";
constexpr char kDevicesByDisplayId[] =
    "SELECT [NetworkID], [NodeID], [Label], [Full Display ID] FROM [Labels] ORDER BY [Full Display ID], rowid";
constexpr char kLabelNodes[] = "SELECT DISTINCT [NetworkID], [NodeID] FROM [Labels]";

Recordset OpenRows(Database& db, const char* sql) {
  return db.CreateQueryDef(sql).OpenRecordset(RecordsetType::Snapshot);
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR ReadDeviceFromGraphicDatabase(uint8_t nid, uint8_t lid, uint8_t did, uint8_t tid, char* label) {
  std::string found;
  bool replace = false;
  const LEDGERIO_MGR_ERR result = WithGraphicDatabase(kReportAs3, [&](Database& db) {
    prolarch::dao::QueryDef query = db.CreateQueryDef(kIndividualDevice, {"NID", "LID", "DID", "TID"});
    query.SetParameter("NID", Value(nid));
    query.SetParameter("LID", Value(lid));
    query.SetParameter("DID", Value(did));
    query.SetParameter("TID", Value(tid));
    Recordset rs = query.OpenRecordset(RecordsetType::Snapshot);
    // No row empties the label; a row with an empty label leaves it as it was.
    if (rs.Bof() && rs.Eof()) {
      replace = true;
    } else {
      found = rs.Field("Label").AsTextOr("");
      replace = !found.empty();
    }
    return LEDGERIO_MGR_SUCCESS;
  });
  if (result == LEDGERIO_MGR_OPEN_FAILED) replace = true;
  if (replace && label) ReadText(Value(found), label, LEDGERIO_GRAPHIC_LABEL_SIZE);
  return result;
}

LEDGERIO_MGR_ERR ReadGraphicDeviceLabels(uint16_t& count, char** const displayIds, char** const labels,
                                         LedgerioNodeSelection selected) {
  count = 0;
  if (!displayIds || !labels || !selected) {
    prolarch::DebugLine("ReadGraphicDeviceLabels was given no buffers; nothing is read.");
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
  return WithGraphicDatabase(kLockedAs16, [&](Database& db) {
    for (Recordset rs = OpenRows(db, kDevicesByDisplayId); !rs.Eof(); rs.MoveNext()) {
      const int32_t* entry = SelectionEntry(selected, rs);
      if (entry && *entry == 1) {
        const Value label = rs.Field("Label");
        const Value displayId = rs.Field("Full Display ID");
        if (!label.AsTextOr("").empty() && !displayId.AsTextOr("").empty()) {
          ReadText(displayId, displayIds[count], LEDGERIO_GRAPHIC_DISPLAY_ID_SIZE);
          ReadText(label, labels[count], LEDGERIO_GRAPHIC_LABEL_SIZE);
          ++count;
        }
      }
      if (count == LEDGERIO_GRAPHIC_LABEL_CAPACITY) {
        prolarch::DebugLine("Max allowed graphic labels stored in memory.");
        break;
      }
    }
    return LEDGERIO_MGR_SUCCESS;
  });
}

LEDGERIO_MGR_ERR ReadGraphicDeviceLabelNodes(LedgerioNodeSelection nodes) {
  if (!nodes) {
    prolarch::DebugLine("ReadGraphicDeviceLabelNodes was given no node selection; nothing is read.");
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
  return WithGraphicDatabase(kLockedAs16, [&](Database& db) {
    for (Recordset rs = OpenRows(db, kLabelNodes); !rs.Eof(); rs.MoveNext())
      if (int32_t* entry = SelectionEntry(nodes, rs)) *entry = 1;
    return LEDGERIO_MGR_SUCCESS;
  });
}
