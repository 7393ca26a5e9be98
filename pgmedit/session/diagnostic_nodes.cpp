#include "session/diagnostic_nodes.h"

#include <prolarch/dao/error.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include "session/basic_semantics.h"
#include "session/database_error.h"

namespace pgmedit {

int16_t HasDiagnosticNodes(prolarch::ui::Services& ui, DatabaseSlot& slot) {
  if (slot.path.empty() || !slot.db) return basic::kFalse;
  std::optional<prolarch::dao::Recordset> nodes;
  try {
    prolarch::dao::QueryDef query = slot.db->QueryDefByName("qryGetDiagnosticNodes");
    query.SetParameter("NetNum", int16_t{0});
    nodes.emplace(query.OpenRecordset(prolarch::dao::RecordsetType::Snapshot));
  } catch (const prolarch::dao::DaoError&) {
    return basic::kFalse;
  }
  try {
    return basic::FromBool(!nodes->Eof());
  } catch (const prolarch::dao::DaoError& error) {
    ShowDatabaseError(ui, "CheckDatabaseForDiagnostics: ", error);
    return basic::kFalse;
  }
}

}  // namespace pgmedit
