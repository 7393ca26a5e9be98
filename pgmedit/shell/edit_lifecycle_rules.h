#pragma once
#include <cstdint>
#include <optional>

#include <prolarch/platform/ui.h>

#include "host/window_host.h"
#include "session/node_edit_backup.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"

// The start and the end of a node edit: the file's edit lock and the backup when it starts; at its
// end the question to save, the closing of the edit windows through the host, and the changes kept
// or discarded. An edit whose file was moved, removed or replaced ends without it. Plain rules over
// the session; the main window shows what they leave.
namespace pgmedit {

// What the start and the end of an edit ask of the main window.
class EditLifecycleView {
public:
  virtual ~EditLifecycleView() = default;
  // The caption from the open database, as MainWindow::SetPanelCaption.
  virtual void SetPanelCaption(int16_t showVersion, int16_t showSiteAndNode) = 0;
  // ShellState::Caption as the main window's caption.
  virtual void ShowCaption() = 0;
  // The pointer shows that the end of the edit is at work, or is normal again.
  virtual void SetBusyPointer(bool busy) = 0;
  // The edit windows have closed: the status line and the toolbar are as over the bare main
  // window.
  virtual void EditWindowsClosed() = 0;
  // The databases were closed with the edit: the windows that read them close, and the caption
  // names none.
  virtual void DatabasesClosed() = 0;
};

// How the end of an edit went.
enum class EditEnd {
  Continued,      // the user goes on editing (Cancel): the node stays open for editing
  Held,           // a value an edit window would write was refused by its box's check (the user
                  // was told, and that box has the focus): nothing closed or written, the node
                  // stays open for editing
  Failed,         // the database refused the end (the user was told why): the node stays open for
                  // editing, its backup in the file
  Kept,           // the changes are saved and the node stamped
  Discarded,      // the node is as it was when the edit started
  LeftAsWritten,  // another program wrote the node meanwhile: it stays as it stands, not stamped
  FileGone,       // the file was moved, removed or replaced: the edit ended without it, the user
                  // told where its changes are, and the databases were closed
};

// Whether a zone-boundary change still pending let the end of an edit go on.
enum class BoundaryGate {
  Open,  // no boundary change is pending
  Held,  // the change was settled or cannot be: the end stops, and the user chooses it again
};

// Whether the main window may close.
enum class ProgramClose { Closes, Stays };

class EditLifecycleRules {
public:
  EditLifecycleRules(Session& session, WindowHost& host, MainMenuRules& menus, EditLifecycleView& view,
                     prolarch::ui::Services& ui);

  // EditNodeLoad: takes the file's edit lock, puts back a leftover of an edit that never ended,
  // backs up NodeEdit::Current, clears the results of the last program check and shows the menus
  // and the caption of editing. False, after telling the user why, when another copy of the editor
  // edits a node of the file or the node could not be backed up: without a backup there is no edit.
  bool Start();
  // EditUnload: asks "Save Changes". Yes keeps the changes and No discards them, each after the
  // edit windows have closed (what they hold unsaved is written only for Yes); then the menus of a
  // database open without a node being edited. Cancel changes nothing, and neither does a Yes
  // while an edit window holds a value that its box refuses: the user tries again in that box,
  // which has the focus, as after leaving it. When another program wrote the node while it was
  // edited, the user is told so, naming the node, and chooses what becomes of that write before
  // anything is closed, saved or put back. When the file is no longer at its path, the user is
  // told where the edit's changes are, and the edit ends without the file.
  EditEnd End();
  // A zone-boundary change not yet accepted holds the end of the edit, whether Exit Edit or the
  // closing of the main window asks for it: the system-data window checks the boundary still in
  // its box (the question; OK applies it, Cancel puts it back) and the focus moves to its
  // "Terminal Superv." box, so that the user sees the outcome and ends the edit again. Without a
  // system-data window able to settle it the user is told to set the boundary first.
  [[nodiscard]] BoundaryGate HoldForPendingBoundary();
  // Edit > Exit Edit: held by a pending boundary as above; else the end, then, when the edit ended,
  // the caption without the node.
  void ExitEdit();
  // The main window closing: held by a pending boundary as above, and by an edit that the user
  // goes on with at its end; an end that the database refused asks whether to close without it.
  // Else the open database is closed and the window closes.
  [[nodiscard]] ProgramClose CloseProgram();

private:
  // Ends the node as `chosen` or as the user then chooses, closing the edit windows once that is
  // decided; none when the node stays open for editing. Raises DaoError, changing nothing.
  std::optional<NodeEditEnd> EndTheNode(NodeEditEnd chosen);
  std::optional<NodeEditEnd> AfterAnotherProgramsWrite(NodeEditEnd chosen);
  void CloseEditWindows(NodeEditEnd how);
  // The file the edit began on, when it is no longer at its path.
  std::optional<prolarch::dao::EditLock::Whereabouts> FileGone() const;
  // Tells where the edit's changes are, and ends the edit and closes the databases.
  EditEnd EndWithoutTheFile(prolarch::dao::EditLock::Whereabouts where);
  // The edit is over: its lock and watch go, and the menus and caption are those without an edit.
  void EditEnded();

  Session& session_;
  WindowHost& host_;
  MainMenuRules& menus_;
  EditLifecycleView& view_;
  prolarch::ui::Services& ui_;
};

}  // namespace pgmedit
