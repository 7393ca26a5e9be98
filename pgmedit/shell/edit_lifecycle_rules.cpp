#include "shell/edit_lifecycle_rules.h"

#include <string>

#include <prolarch/dao/error.h>

#include "files/file_test.h"
#include "host/edit_windows.h"
#include "identity/program_identity.h"
#include "session/basic_semantics.h"
#include "session/check_results.h"
#include "session/crash_recovery.h"
#include "session/database_error.h"
#include "session/file_edit_lock.h"
#include "session/node_edit_backup.h"
#include "session/node_edit_watch.h"
#include "session/refused_node_rows.h"

namespace pgmedit {
namespace {

using prolarch::dao::DaoError;
using prolarch::dao::EditLock;
using prolarch::ui::Answer;
using prolarch::ui::Buttons;
using prolarch::ui::Icon;

constexpr char kGoOnEditing[] = "Go on editing";

// Where the changes of an edit are, now that its file is no longer at `path`.
std::string FileGoneText(const std::string& path, EditLock::Whereabouts where, const std::string& node) {
  const bool anotherThere = FileExists(path);
  std::string text;
  if (where == EditLock::Whereabouts::Elsewhere) {
    text = anotherThere ? "The database " + path + " is another file now: the file in which " + node +
                              " was being edited was moved or renamed, and another was put in its place."
                        : "The database " + path + " is no longer there: it was moved or renamed while " + node +
                              " was being edited.";
    text += "\r\n\r\nThe changes made to the node so far are in the moved file, together with the node's backup: "
            "the next opening of that file puts " + node + " back as it was before the edit.";
  } else {
    text = anotherThere ? "The database " + path + " was replaced by another file while " + node +
                              " was being edited: the changes made to the node so far are gone with the file it "
                              "replaced."
                        : "The database " + path + " was removed while " + node +
                              " was being edited: the changes made to the node so far are gone with it.";
  }
  return text + "\r\n\r\nThe edit ends here, and the database is closed.";
}

}  // namespace

EditLifecycleRules::EditLifecycleRules(Session& session, WindowHost& host, MainMenuRules& menus,
                                       EditLifecycleView& view, prolarch::ui::Services& ui)
    : session_(session), host_(host), menus_(menus), view_(view), ui_(ui) {}

bool EditLifecycleRules::Start() {
  if (!session_.Databases.MainDb.IsOpen()) return false;
  const NodeRef& node = session_.Edit.Current;
  prolarch::dao::Database& db = *session_.Databases.MainDb.db;
  std::optional<EditLock> lock;
  try {
    lock = TakeEditLock(ui_, db, NodeOfSite(node.Network, node.Node) + " cannot be edited now.");
    if (!lock) return false;
    // Under the lock a scratch node is no live edit's: the leftover of one that never ended.
    RecoverLeftoverEdit(ui_, db, *lock, session_.Options);
    session_.Edit.Watch = BackupNodeForEdit(db, *lock, node.Network, node.Node, session_.Options);
  } catch (const DaoError& error) {
    // Without a backup the changes could be neither discarded nor recovered: no edit. A row that
    // the rules of its columns refuse is named, for the user to put right.
    ShowDatabaseError(ui_, "EditNodeLoad: ",
                      WithRefusedRow(error, db, session_.Databases.MainDb.heldAgainst.get(), node.Network, node.Node));
    return false;
  }
  session_.Edit.Lock = std::move(lock);
  try {
    ClearCheckResults(db);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, "ClearCheckResults: ", error);
  }
  menus_.StartEdit();
  session_.Edit.PointWindows.Reset();
  view_.SetPanelCaption(basic::FromBool(session_.Databases.OpenDbVersion != 0), basic::kTrue);
  return true;
}

std::optional<EditLock::Whereabouts> EditLifecycleRules::FileGone() const {
  if (!session_.Edit.Lock) return std::nullopt;
  const EditLock::Whereabouts where = session_.Edit.Lock->FileNow();
  if (where == EditLock::Whereabouts::AtItsPath) return std::nullopt;
  return where;
}

EditEnd EditLifecycleRules::End() {
  if (const auto gone = FileGone()) return EndWithoutTheFile(*gone);
  const Answer answer = ui_.Message({.title = "Save Changes",
                                     .text = "Do you wish to save all changes?",
                                     .buttons = Buttons::YesNoCancel});
  if (answer != Answer::Yes && answer != Answer::No) return EditEnd::Continued;
  // The file may have gone while the question was up.
  if (const auto gone = FileGone()) return EndWithoutTheFile(*gone);
  // What the windows would write as they close is checked while nothing is closed or written: a
  // refused value ends nothing, and the user puts it right in its box.
  if (answer == Answer::Yes && host_.CheckUnsavedValues() == UnsavedCheck::Refused) return EditEnd::Held;

  std::optional<NodeEditEnd> how;
  try {
    how = EndTheNode(answer == Answer::Yes ? NodeEditEnd::Save : NodeEditEnd::PutBack);
  } catch (const DaoError& error) {
    view_.SetBusyPointer(false);
    // A file moved away under the edit refuses every write: what the user must know is where it went.
    if (const auto gone = FileGone()) return EndWithoutTheFile(*gone);
    // Nothing has changed and the backup is still there: the node stays open for editing.
    ShowDatabaseError(ui_, "EditUnload: ", error);
    return EditEnd::Failed;
  }
  view_.SetBusyPointer(false);
  if (!how) return EditEnd::Continued;

  EditEnded();
  switch (*how) {
    case NodeEditEnd::Save: return EditEnd::Kept;
    case NodeEditEnd::PutBack: return EditEnd::Discarded;
    case NodeEditEnd::Leave: return EditEnd::LeftAsWritten;
  }
  return EditEnd::Continued;
}

void EditLifecycleRules::EditEnded() {
  session_.Edit.Watch.reset();
  session_.Edit.Lock.reset();
  menus_.EndEdit();
  session_.Edit.PointWindows.Reset();
  session_.Shell.Caption = kPanelCaption;
  view_.ShowCaption();
}

EditEnd EditLifecycleRules::EndWithoutTheFile(EditLock::Whereabouts where) {
  const NodeRef& node = session_.Edit.Current;
  ui_.Message({.title = kProgramTitle,
               .text = FileGoneText(session_.Edit.Lock->Path(), where, NodeOfSite(node.Network, node.Node)),
               .icon = Icon::Exclamation});
  // Nothing can be written to a file that is gone: the windows close without writing.
  host_.CloseEditWindows(UnsavedValues::Dropped);
  view_.EditWindowsClosed();
  EditEnded();
  session_.Databases.CloseAll();
  menus_.DatabaseMenu(DatabaseHeld::None);
  view_.DatabasesClosed();
  return EditEnd::FileGone;
}

void EditLifecycleRules::CloseEditWindows(NodeEditEnd how) {
  view_.SetBusyPointer(true);
  host_.CloseEditWindows(how == NodeEditEnd::Save ? UnsavedValues::Written : UnsavedValues::Dropped);
  view_.EditWindowsClosed();
}

std::optional<NodeEditEnd> EditLifecycleRules::EndTheNode(NodeEditEnd chosen) {
  DatabaseSlot& database = session_.Databases.MainDb;
  const NodeEditWatch* watch = session_.Edit.Watch.get();
  // Without a watch no edit began (Start): there is no backup to save over or put back.
  if (!database.IsOpen() || !watch) {
    CloseEditWindows(chosen);
    return chosen;
  }
  // Each round looks at the node as it stands, the edit windows as they were, and the user decides
  // on that look; the end is then made in one transaction that finds the node still so, and the
  // windows close in it, writing what they hold unsaved only into a node that is saved. So their
  // writes are the end's own, and the box about another program's write comes once for each write:
  // only a node written again meanwhile is looked at and asked about again, its windows still open.
  for (;;) {
    const NodeEditWatch::Look look = watch->LookAt(*database.db);
    NodeEditEnd how = chosen;
    // A node left as it stands because its backup is gone is not asked about again.
    if (look.writtenByOthers && chosen != NodeEditEnd::Leave) {
      const std::optional<NodeEditEnd> decided = AfterAnotherProgramsWrite(chosen);
      if (!decided) return std::nullopt;
      how = *decided;
    }
    switch (EndNodeEdit(ui_, *database.db, *watch, how, look, [&] { CloseEditWindows(how); }, session_.Options)) {
      case EndMade::AsChosen: return how;
      case EndMade::NodeChanged: break;
      case EndMade::NoBackup:
        ui_.Message({.title = kProgramTitle,
                     .text = NodeOfSite(watch->Node().Network, watch->Node().Node) +
                             " cannot be put back as it was before the edit: its backup is no longer in the "
                             "database " + database.path +
                             " (another program removed or replaced it).\r\n\r\nThe node is left as it now stands, "
                             "and the edit ends.",
                     .icon = Icon::Exclamation});
        chosen = NodeEditEnd::Leave;
        break;
    }
  }
}

// The user, told that another program wrote the node while it was edited, chooses what becomes of
// that write; what is offered as the default keeps it. None: the node stays open for editing.
std::optional<NodeEditEnd> EditLifecycleRules::AfterAnotherProgramsWrite(NodeEditEnd chosen) {
  const NodeRef& node = session_.Edit.Current;
  const std::string name = NodeOfSite(node.Network, node.Node);
  const std::string written =
      name + " was written by another program (an upload, or another editor) while you were editing it. It now "
             "holds that program's write: wherever that program wrote, the changes you made before it are gone "
             "(an upload writes the whole node).\r\n\r\n";
  const std::string goOn = std::string(kGoOnEditing) + ": nothing changes, and the edit stays open as it is.";
  if (chosen == NodeEditEnd::Save) {
    const Answer save =
        ui_.Message({.title = kProgramTitle,
                     .text = written + "Save as it now stands: " + name +
                             " is saved with that program's write and the changes you made after it; what the "
                             "edit windows still hold unsaved is written with it, typed before that write or after "
                             "it.\r\n" + goOn,
                     .buttons = Buttons::YesNo,
                     .icon = Icon::Exclamation,
                     .buttonTexts = {"Save as it now stands", kGoOnEditing}});
    if (save == Answer::Yes) return NodeEditEnd::Save;
    return std::nullopt;
  }
  const Answer putBack = ui_.Message(
      {.title = kProgramTitle,
       .text = written + "You chose not to save. What is " + name +
               " to hold?\r\n\r\nPut back as before the edit: the node as it was when you began editing it; that "
               "program's write is undone too.\r\nKeep as it now stands: that program's write stays, with the "
               "changes you made after it; what the edit windows still hold unsaved is not written.\r\n" + goOn,
       .buttons = Buttons::YesNoCancel,
       .icon = Icon::Exclamation,
       .defaultButton = 2,
       .buttonTexts = {"Put back as before the edit", "Keep as it now stands", kGoOnEditing}});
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
  // A boundary cannot be settled in a file that is gone.
  if (!FileGone() && HoldForPendingBoundary() == BoundaryGate::Held) return;
  session_.Edit.EditState = EditStage::ExitEditChosen;
  const EditEnd end = End();
  // While the node stays open for editing the caption goes on naming it.
  if (end == EditEnd::Kept || end == EditEnd::Discarded || end == EditEnd::LeftAsWritten)
    view_.SetPanelCaption(basic::FromBool(session_.Databases.OpenDbVersion != 0), basic::kFalse);
}

ProgramClose EditLifecycleRules::CloseProgram() {
  if (!FileGone() && HoldForPendingBoundary() == BoundaryGate::Held) return ProgramClose::Stays;
  if (menus_.Editing() && End() == EditEnd::Failed) {
    const NodeRef& node = session_.Edit.Current;
    const std::string name = NodeOfSite(node.Network, node.Node);
    const Answer close = ui_.Message(
        {.title = kProgramTitle,
         .text = "The edit of " + name +
                 " could not be ended, as the message before says.\r\n\r\nClose without ending it: nothing more is "
                 "written; the node's backup stays in the database, and its next opening puts " + name +
                 " back as it was before the edit.\r\n" + kGoOnEditing + ": the program stays open, and so does the edit.",
         .buttons = Buttons::YesNo,
         .icon = Icon::Exclamation,
         .defaultButton = 2,
         .buttonTexts = {"Close without ending it", kGoOnEditing}});
    if (close != Answer::Yes) return ProgramClose::Stays;
    host_.CloseEditWindows(UnsavedValues::Dropped);
    EditEnded();
  }
  if (menus_.Editing()) return ProgramClose::Stays;  // the user cancelled the end of the edit
  session_.Databases.MainDb.Close();
  return ProgramClose::Closes;
}

}  // namespace pgmedit
