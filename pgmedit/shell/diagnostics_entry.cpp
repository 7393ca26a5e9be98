#include "shell/diagnostics_entry.h"

#include <string>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include "host/edit_windows.h"
#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "session/diagnostic_nodes.h"
#include "identity/program_identity.h"

namespace pgmedit {
namespace {

void Tell(prolarch::ui::Services& ui, const char* text) { ui.Message({.title = kProgramTitle, .text = text}); }

}  // namespace

void ShowDiagnostics(OpenDatabases& databases, WindowHost& host, prolarch::ui::Services& ui) {
  if (HasDiagnosticNodes(ui, databases.MainDb) == 0) {
    Tell(ui, "Please open a database that contains diagnostic information before attempting to view diagnostics.");
    return;
  }
  const WindowId viewer = WindowId::Of(EditorWindow::frmDiagnostics);
  host.Close(viewer);
  host.Close(WindowId::Of(EditorWindow::frmHelpA));
  std::vector<std::string> nodes;
  try {
    prolarch::dao::QueryDef query = databases.MainDb.db->QueryDefByName("qryGetDiagnosticNodes");
    query.SetParameter("NetNum", int16_t{0});
    prolarch::dao::Recordset rows = query.OpenRecordset(prolarch::dao::RecordsetType::Snapshot);
    if (rows.Eof()) {
      Tell(ui, "No diagnostic records exist in the current database.");
      return;
    }
    // Node 0 is the scratch node's number; it has no diagnostics of a panel. A node's number is
    // listed as the program writes numbers, with a blank where a minus sign would stand.
    for (; !rows.Eof(); rows.MoveNext()) {
      const prolarch::dao::Value node = rows.Field("nodeID");
      if (!node.IsNull() && node.AsInt64() >= 1) nodes.push_back(basic::NumberText(static_cast<int32_t>(node.AsInt64())));
    }
  } catch (const prolarch::dao::DaoError& error) {
    ShowDatabaseError(ui, "LoadDiagnostics: ", error);
    return;
  }
  auto* list = dynamic_cast<DiagnosticsViewer*>(host.Open(viewer));
  if (list == nullptr) return;
  for (const std::string& node : nodes) list->AddDiagnosticNode(node);
}

}  // namespace pgmedit
