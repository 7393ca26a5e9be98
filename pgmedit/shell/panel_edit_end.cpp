// The end of a node edit as the main window sees it: the save question, the closing of the edit
// windows, and the menus and toolbar of a database open without a node being edited.
#include <QApplication>

#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

#include "session/database_error.h"
#include "session/node_edit_backup.h"
#include "shell/panel.h"
#include "identity/program_identity.h"

void Panel::EditUnload() {
  using prolarch::ui::Answer;
  const Answer answer = prolarch::ui::Current().Message({.title = "Save Changes",
                                                          .text = "Do you wish to save all changes?",
                                                          .buttons = prolarch::ui::Buttons::YesNoCancel});
  if (answer != Answer::Yes && answer != Answer::No) return;  // the node stays open for editing

  QApplication::setOverrideCursor(Qt::WaitCursor);
  EditCloseAll();
  pgmedit::Session& state = session_;
  try {
    if (state.MainDb.IsOpen() && answer == Answer::Yes)
      pgmedit::KeepNodeEdit(prolarch::ui::Current(), *state.MainDb.db, state.Current.Network, state.Current.Node);
    if (state.MainDb.IsOpen() && answer == Answer::No)
      pgmedit::DiscardNodeEdit(*state.MainDb.db, state.Current.Network, state.Current.Node);
  } catch (const prolarch::dao::DaoError& error) {
    // Nothing has changed and the backup is still there: the node stays open for editing.
    QApplication::restoreOverrideCursor();
    pgmedit::ShowDatabaseError("EditUnload: ", error);
    return;
  }
  QApplication::restoreOverrideCursor();

  menus_.EndEdit();
  state.PointWindows.Reset();
  DrawMenus();
  session_.Caption = pgmedit::kPanelCaption;
  setWindowTitle(QString::fromLatin1(pgmedit::kPanelCaption));
}

void Panel::EditCloseAll() {
  host_->CloseEditWindows();
  // The pointer is over the bare background now, as a move there would: the texts the closed
  // windows left in the status line go, and so does any toolbar highlight.
  MDIForm_MouseMove();
  setProperty(pgmedit::kHelpContextProperty, pgmedit::kPanelHelpContext);
}
