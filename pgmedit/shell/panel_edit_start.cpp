// The start of a node edit as the main window sees it: the backup of the node, then the menus of
// editing. And Edit > Exit Edit, which ends the edit.
#include <prolarch/dao/error.h>

#include "session/basic_semantics.h"
#include "session/check_results.h"
#include "session/database_error.h"
#include "session/node_edit_backup.h"
#include "shell/panel.h"

bool Panel::EditNodeLoad() {
  if (!session_.MainDb.IsOpen()) return false;
  try {
    pgmedit::BackupNodeForEdit(*session_.MainDb.db, session_.Current.Network, session_.Current.Node);
  } catch (const prolarch::dao::DaoError& error) {
    // Without a backup the changes could be neither discarded nor recovered: no edit.
    pgmedit::ShowDatabaseError("EditNodeLoad: ", error);
    return false;
  }
  try {
    pgmedit::ClearCheckResults(*session_.MainDb.db);
  } catch (const prolarch::dao::DaoError& error) {
    pgmedit::ShowDatabaseError("ClearCheckResults: ", error);
  }
  menus_.StartEdit();
  session_.PointWindows.Reset();
  DrawMenus();
  SetPanelCaption(pgmedit::basic::FromBool(session_.OpenDbVersion != 0), pgmedit::basic::kTrue);
  return true;
}

void Panel::Menu_Exit_Edit_Click() {
  // Leaving the zone-boundary field makes the system-data window check and apply the boundary;
  // until it has, the edit does not end, whether or not the field could be left.
  if (HoldForPendingBoundary()) return;
  session_.EditState = pgmedit::EditStage::ExitEditChosen;
  EditUnload();
  SetPanelCaption(pgmedit::basic::FromBool(session_.OpenDbVersion != 0), pgmedit::basic::kFalse);
}

void Panel::Menu_System_Click() {
  host_->Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
}
