#include "shell/edit_lifecycle_rules.h"

#include <string>

#include <prolarch/dao/error.h>

#include "host/edit_windows.h"
#include "identity/program_identity.h"
#include "session/basic_semantics.h"
#include "session/check_results.h"
#include "session/database_error.h"
#include "session/node_edit_backup.h"
#include "session/node_edit_watch.h"

namespace pgmedit {

using prolarch::dao::DaoError;
using prolarch::ui::Answer;

EditLifecycleRules::EditLifecycleRules(Session& session, WindowHost& host, MainMenuRules& menus,
                                       EditLifecycleView& view, prolarch::ui::Services& ui)
    : session_(session), host_(host), menus_(menus), view_(view), ui_(ui) {}

bool EditLifecycleRules::Start() {
  if (!session_.Databases.MainDb.IsOpen()) return false;
  try {
    const NodeRef& node = session_.Edit.Current;
    session_.Edit.Watch = BackupNodeForEdit(*session_.Databases.MainDb.db, node.Network, node.Node, session_.Options);
  } catch (const DaoError& error) {
    // Without a backup the changes could be neither discarded nor recovered: no edit.
    ShowDatabaseError(ui_, "EditNodeLoad: ", error);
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
  std::optional<NodeEditEnd> how;
  try {
    how = EndTheNode(answer == Answer::Yes ? NodeEditEnd::Save : NodeEditEnd::PutBack);
  } catch (const DaoError& error) {
    // Nothing has changed and the backup is still there: the node stays open for editing.
    view_.SetBusyPointer(false);
    ShowDatabaseError(ui_, "EditUnload: ", error);
    return EditEnd::Continued;
  }
  view_.SetBusyPointer(false);
  if (!how) return EditEnd::Continued;

  session_.Edit.Watch.reset();
  menus_.EndEdit();
  session_.Edit.PointWindows.Reset();
  session_.Shell.Caption = kPanelCaption;
  view_.ShowCaption();
  switch (*how) {
    case NodeEditEnd::Save: return EditEnd::Kept;
    case NodeEditEnd::PutBack: return EditEnd::Discarded;
    case NodeEditEnd::Leave: return EditEnd::LeftAsWritten;
  }
  return EditEnd::Continued;
}

std::optional<NodeEditEnd> EditLifecycleRules::EndTheNode(NodeEditEnd chosen) {
  DatabaseSlot& database = session_.Databases.MainDb;
  const NodeEditWatch* watch = session_.Edit.Watch.get();
  // Without a watch no edit began (Start): there is no backup to save over or put back.
  if (!database.IsOpen() || !watch) return chosen;
  // Each round looks at the node as it stands; the end is made on that look or, when another
  // program wrote the node in between, looked at again.
  for (;;) {
    const NodeEditWatch::Look look = watch->LookAt(*database.db);
    NodeEditEnd how = chosen;
    if (look.writtenByOthers) {
      const std::optional<NodeEditEnd> decided = AfterAnotherProgramsWrite(chosen);
      if (!decided) return std::nullopt;
      how = *decided;
    }
    if (EndNodeEdit(ui_, *database.db, *watch, how, look, session_.Options)) return how;
  }
}

// The user, told that another program wrote the node while it was edited, chooses what becomes of
// that write; what is offered first keeps it. None: the node stays open for editing.
std::optional<NodeEditEnd> EditLifecycleRules::AfterAnotherProgramsWrite(NodeEditEnd chosen) {
  const NodeRef& node = session_.Edit.Current;
  const std::string written = "Node " + std::to_string(node.Node) + " of site " + std::to_string(node.Network) +
                              " was written by another program (an upload, or another editor) while it was being "
                              "edited: the node now holds that program's write.";
  if (chosen == NodeEditEnd::Save) {
    const Answer save = ui_.Message({.title = kProgramTitle,
                                     .text = written +
                                             " Changes made before that write may have been written over.\r\n\r\n"
                                             "Do you wish to save the node as it now stands?\r\n\r\n"
                                             "No goes back to editing the node.",
                                     .buttons = prolarch::ui::Buttons::YesNo,
                                     .icon = prolarch::ui::Icon::Exclamation});
    if (save == Answer::Yes) return NodeEditEnd::Save;
    return std::nullopt;
  }
  const Answer putBack = ui_.Message({.title = kProgramTitle,
                                      .text = written +
                                              "\r\n\r\nDo you wish to put back the node as it was when the edit "
                                              "began, undoing that write as well?\r\n\r\n"
                                              "No keeps the node as it now stands; Cancel goes back to editing "
                                              "the node.",
                                      .buttons = prolarch::ui::Buttons::YesNoCancel,
                                      .icon = prolarch::ui::Icon::Exclamation,
                                      .defaultButton = 2});
  if (putBack == Answer::Yes) return NodeEditEnd::PutBack;
  if (putBack == Answer::No) return NodeEditEnd::Leave;
  return std::nullopt;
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
