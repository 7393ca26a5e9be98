// The main window's Database menu: the commands run in the main window's command rules; the main
// window opens the node and database dialog for the mode they chose and shows the caption.
#include <QAction>

#include "host/wait_cursor.h"
#include "session/basic_semantics.h"
#include "shell/panel.h"

using pgmedit::DialogMode;

void Panel::ConnectDatabaseCommands() {
  const auto command = [this](pgmedit::Command item, void (Panel::*handler)()) {
    On(item, [this, handler] { (this->*handler)(); });
  };
  command(pgmedit::Command::Menu_Main_OpenDB, &Panel::Menu_Main_OpenDB_Click);
  command(pgmedit::Command::Menu_Main_NewDB, &Panel::Menu_Main_NewDB_Click);
  command(pgmedit::Command::Menu_Main_New, &Panel::Menu_Main_New_Click);
  command(pgmedit::Command::Menu_Main_Edit, &Panel::Menu_Main_Edit_Click);
  command(pgmedit::Command::Menu_Main_Delete, &Panel::Menu_Main_Delete_Click);
  command(pgmedit::Command::Menu_Main_Copy, &Panel::Menu_Main_Copy_Click);
  command(pgmedit::Command::Menu_Main_SaveAs_Latest, &Panel::Menu_Main_SaveAs_Latest_Click);
  command(pgmedit::Command::Menu_Exit_Edit, &Panel::Menu_Exit_Edit_Click);
  command(pgmedit::Command::Menu_System, &Panel::Menu_System_Click);
}

pgmedit::NodeDialogView& Panel::Dialog() {
  return dynamic_cast<pgmedit::NodeDialogView&>(*host_->Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu)));
}

pgmedit::StatusLine Panel::NoteWriter() {
  return [this](const std::string& text) { SetNote(text); };
}

void Panel::CloseDialog() {
  if (auto* dialog = host_->FindAs<pgmedit::NodeDialogView>(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu)))
    dialog->CloseForMainWindow();
}

void Panel::OpenDialogFor(DialogMode mode) {
  commands_.NodeCommandChosen(mode, NoteWriter());
  Dialog().SetUp(mode);
}

void Panel::Show(const pgmedit::DatabaseShown& shown) {
  if (shown.caption == pgmedit::CaptionShows::ProgramName)
    ShowDatabasesClosed();
  else if (shown.caption)
    SetPanelCaption(pgmedit::basic::FromBool(*shown.caption == pgmedit::CaptionShows::PathAndVersion),
                    pgmedit::basic::kFalse);
  if (shown.dialog) Dialog().SetUp(*shown.dialog);
}

void Panel::Menu_Main_New_Click() { OpenDialogFor(DialogMode::NewNode); }

void Panel::Menu_Main_Edit_Click() { OpenDialogFor(DialogMode::EditNode); }

void Panel::Menu_Main_Delete_Click() { OpenDialogFor(DialogMode::DeleteNode); }

void Panel::Menu_Main_Copy_Click() { OpenDialogFor(DialogMode::CopyNode); }

void Panel::Menu_Main_OpenDB_Click() {
  pgmedit::WaitCursor wait;
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));
  const pgmedit::DatabaseShown shown = commands_.OpenDatabase(NoteWriter(), *this);
  wait.Restore();
  Show(shown);
}

void Panel::Menu_Main_NewDB_Click() {
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));
  Show(commands_.NewDatabase(NoteWriter(), *this));
}

void Panel::Menu_Main_SaveAs_Latest_Click() {
  const pgmedit::WaitCursor wait;
  commands_.SaveAsLatest();
  ShowDatabasesClosed();
}
