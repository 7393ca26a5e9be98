// The start of a node edit as the main window sees it: the backup of the node, then the menus of
// editing. And Edit > Exit Edit, which ends the edit.
#include <QAction>
#include <QWidget>

#include <prolarch/dao/error.h>

#include "session/basic_semantics.h"
#include "session/check_results.h"
#include "session/database_error.h"
#include "shell/module_state.h"
#include "session/node_edit_backup.h"
#include "shell/panel.h"

int16_t Panel::EditNodeLoad() {
  pgmedit::Session& state = pgmedit::Module();
  if (!state.MainDb.IsOpen()) return pgmedit::basic::kFalse;
  try {
    pgmedit::BackupNodeForEdit(*state.MainDb.db, state.Current.Network, state.Current.Node);
  } catch (const prolarch::dao::DaoError& error) {
    // Without a backup the changes could be neither discarded nor recovered: no edit.
    pgmedit::ShowDatabaseError("EditNodeLoad: ", error);
    return pgmedit::basic::kFalse;
  }
  try {
    pgmedit::ClearCheckResults(*state.MainDb.db);
  } catch (const prolarch::dao::DaoError& error) {
    pgmedit::ShowDatabaseError("ClearCheckResults: ", error);
  }

  ShowItem("Menu_View", true);
  ShowItem("Menu_Tools", true);
  EnableButtons(15, 17, true);
  ShowItem("Menu_edit", true);
  ShowItem("Menu_Main_Node", false);
  EnableButtons(0, 8, false);
  state.PointWindows.Reset();
  SetPanelCaption(pgmedit::basic::FromBool(state.OpenDbVersion != 0), pgmedit::basic::kTrue);
  return pgmedit::basic::kTrue;
}

void Panel::Menu_Exit_Edit_Click() {
  pgmedit::Session& state = pgmedit::Module();
  // Leaving the zone-boundary field makes the system-data window check and apply the boundary.
  if (state.BoundaryEditPending != 0 && FocusPendingBoundary()) return;
  pgmedit::Module().EditState = 1;
  EditUnload();
  SetPanelCaption(pgmedit::basic::FromBool(state.OpenDbVersion != 0), pgmedit::basic::kFalse);
}
