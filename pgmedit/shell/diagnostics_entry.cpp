#include "shell/diagnostics_entry.h"

#include <string>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "host/edit_windows.h"
#include "session/database_error.h"
#include "session/diagnostic_nodes.h"
#include "identity/program_identity.h"

namespace pgmedit {
namespace {

void Tell(const char* text) { prolarch::ui::Current().Message({.title = kProgramTitle, .text = text}); }

}  // namespace

void ShowDiagnostics(Session& session, WindowHost& host) {
  if (HasDiagnosticNodes(session.MainDb) == 0) {
    Tell("Please open a database that contains diagnostic information before attempting to view diagnostics.");
    return;
  }
  const WindowId viewer = WindowId::Of(EditorWindow::frmDiagnostics);
  host.Close(viewer);
  host.Close(WindowId::Of(EditorWindow::frmHelpA));
  std::vector<std::string> nodes;
  try {
    prolarch::dao::QueryDef query = session.MainDb.db->QueryDefByName("qryGetDiagnosticNodes");
    query.SetParameter("NetNum", int16_t{0});
    prolarch::dao::Recordset rows = query.OpenRecordset(prolarch::dao::RecordsetType::Snapshot);
    if (rows.Eof()) {
      Tell("No diagnostic records exist in the current database.");
      return;
    }
    // Node 0 is the scratch node's number; it has no diagnostics of a panel.
    for (; !rows.Eof(); rows.MoveNext()) {
      const prolarch::dao::Value node = rows.Field("nodeID");
      if (!node.IsNull() && node.AsInt64() >= 1) nodes.push_back(std::to_string(node.AsInt64()));
    }
  } catch (const prolarch::dao::DaoError& error) {
    ShowDatabaseError("LoadDiagnostics: ", error);
    return;
  }
  auto* list = dynamic_cast<DiagnosticsViewer*>(host.Open(viewer));
  if (list == nullptr) return;
  for (const std::string& node : nodes) list->AddDiagnosticNode(node);
}

}  // namespace pgmedit
