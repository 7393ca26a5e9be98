#include "shell/edit_lifecycle_rules.h"

#include <prolarch/dao/error.h>

#include "host/edit_windows.h"
#include "identity/program_identity.h"
#include "session/basic_semantics.h"
#include "session/check_results.h"
#include "session/database_error.h"
#include "session/node_edit_backup.h"
#include "session/refused_node_rows.h"

namespace pgmedit {

using prolarch::dao::DaoError;
using prolarch::ui::Answer;

EditLifecycleRules::EditLifecycleRules(Session& session, WindowHost& host, MainMenuRules& menus,
                                       EditLifecycleView& view, prolarch::ui::Services& ui)
    : session_(session), host_(host), menus_(menus), view_(view), ui_(ui) {}

bool EditLifecycleRules::Start() {
  if (!session_.Databases.MainDb.IsOpen()) return false;
  const NodeRef& node = session_.Edit.Current;
  try {
    BackupNodeForEdit(*session_.Databases.MainDb.db, node.Network, node.Node, session_.Options);
  } catch (const DaoError& error) {
    // Without a backup the changes could be neither discarded nor recovered: no edit. A row that
    // the rules of its columns refuse is named, for the user to put right.
    ShowDatabaseError(ui_, "EditNodeLoad: ",
                      WithRefusedRow(error, *session_.Databases.MainDb.db, session_.Databases.MainDb.heldAgainst.get(),
                                     node.Network, node.Node));
    return false;
  }
  try {
    ClearCheckResults(*session_.Databases.MainDb.db);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "ClearCheckResults: ", error);
  }
  menus_.StartEdit();
  session_.Edit.PointWindows.Reset();
  view_.SetPanelCaption(basic::FromBool(session_.Databases.OpenDbVersion != 0), basic::kTrue);
  return true;
}

EditEnd EditLifecycleRules::End() {
  const Answer answer = ui_.Message({.title = "Save Changes",
                                     .text = "Do you wish to save all changes?",
                                     .buttons = prolarch::ui::Buttons::YesNoCancel});
  if (answer != Answer::Yes && answer != Answer::No) return EditEnd::Continued;

  view_.SetBusyPointer(true);
  host_.CloseEditWindows();
  view_.EditWindowsClosed();
  try {
    DatabaseSlot& database = session_.Databases.MainDb;
    const NodeRef& node = session_.Edit.Current;
    if (database.IsOpen() && answer == Answer::Yes)
      KeepNodeEdit(ui_, *database.db, node.Network, node.Node, session_.Options);
    if (database.IsOpen() && answer == Answer::No)
      DiscardNodeEdit(*database.db, node.Network, node.Node, session_.Options);
  } catch (const DaoError& error) {
    // Nothing has changed and the backup is still there: the node stays open for editing.
    view_.SetBusyPointer(false);
    ShowDatabaseError(ui_, "EditUnload: ", error);
    return EditEnd::Continued;
  }
  view_.SetBusyPointer(false);

  menus_.EndEdit();
  session_.Edit.PointWindows.Reset();
  session_.Shell.Caption = kPanelCaption;
  view_.ShowCaption();
  return answer == Answer::Yes ? EditEnd::Kept : EditEnd::Discarded;
}

BoundaryGate EditLifecycleRules::HoldForPendingBoundary() {
  if (!session_.Edit.BoundaryEditPending) return BoundaryGate::Open;
  auto* sysData = host_.FindAs<ZoneBoundaryHolder>(WindowId::Of(EditorWindow::SysData));
  if (sysData) sysData->SettleBoundary();
  // A boundary left pending (its check refused the text) cannot be settled here.
  const bool focused = sysData && sysData->FocusExtEquip();
  if (!focused && (!sysData || session_.Edit.BoundaryEditPending))
    ui_.Message({.title = kProgramTitle,
                 .text = "Please ensure zone boundary has been set correctly and exit edit normally."});
  return BoundaryGate::Held;
}

void EditLifecycleRules::ExitEdit() {
  if (HoldForPendingBoundary() == BoundaryGate::Held) return;
  session_.Edit.EditState = EditStage::ExitEditChosen;
  End();
  view_.SetPanelCaption(basic::FromBool(session_.Databases.OpenDbVersion != 0), basic::kFalse);
}

ProgramClose EditLifecycleRules::CloseProgram() {
  if (HoldForPendingBoundary() == BoundaryGate::Held) return ProgramClose::Stays;
  if (menus_.Editing()) End();
  if (menus_.Editing()) return ProgramClose::Stays;  // the user cancelled the end of the edit
  session_.Databases.MainDb.Close();
  return ProgramClose::Closes;
}

}  // namespace pgmedit
