// The main window's Database menu: each command sets the node and database dialog up for its
// work, or has the database flow open or create a database.
#include <QAction>

#include <prolarch/platform/ui.h>

#include "database/database_file_rules.h"
#include "identity/program_identity.h"
#include "session/basic_semantics.h"
#include "shell/main_window_flow.h"
#include "shell/menu.h"
#include "shell/panel.h"
#include "versions/version_check.h"

using pgmedit::basic::kFalse;
using pgmedit::basic::kTrue;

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

Menu& Panel::Dialog() {
  return dynamic_cast<Menu&>(*host_->Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu)));
}

void Panel::CloseDatabaseDialog() {
  const pgmedit::WindowId dialog = pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu);
  if (host_->IsOpen(dialog)) {
    host_->Close(dialog);
    return;
  }
  pgmedit::RestoreMenusAfterDialog(menus_, session_);
}

void Panel::Menu_Main_New_Click() {
  Dialog().SetUp(Menu::Mode::NewNode);
  menus_.ShowDatabaseMenu(false);
  menus_.HideMainNodeToolButtons();
}

void Panel::Menu_Main_Edit_Click() {
  session_.Edit.EditState = pgmedit::EditStage::EditNodeChosen;
  menus_.ShowDatabaseMenu(false);
  menus_.HideMainNodeToolButtons();
  Dialog().SetUp(Menu::Mode::EditNode);
}

void Panel::Menu_Main_Delete_Click() {
  Dialog().SetUp(Menu::Mode::DeleteNode);
  menus_.ShowDatabaseMenu(false);
  menus_.HideMainNodeToolButtons();
}

void Panel::Menu_Main_Copy_Click() {
  menus_.ShowDatabaseMenu(false);
  Dialog().SetUp(Menu::Mode::CopyNode);
}

void Panel::Menu_Main_OpenDB_Click() {
  pgmedit::WaitCursor wait;
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));
  pgmedit::MainWindowFlow flow(menus_, *this);
  const pgmedit::OpenResult result =
      pgmedit::DatabaseFileRules(session_, prolarch::ui::Current()).OpenChosenForEditing(flow);
  wait.Restore();
  CloseDatabaseDialog();
  switch (result) {
    case pgmedit::OpenResult::OpenedWithNodes:
      SetPanelCaption(pgmedit::basic::FromBool(session_.Databases.OpenDbVersion != 0), kFalse);
      return;
    case pgmedit::OpenResult::OpenedWithoutNodes:
      SetPanelCaption(kFalse, kFalse);
      // Closing the dialog showed the node buttons again.
      flow.ShowMenus(pgmedit::DatabaseMenus::WithoutNodes);
      return;
    case pgmedit::OpenResult::OpenedEmpty:
      SetPanelCaption(kFalse, kFalse);
      Menu_Main_New_Click();
      return;
    case pgmedit::OpenResult::NothingChosen:
    case pgmedit::OpenResult::Refused: return;
  }
}

void Panel::Menu_Main_NewDB_Click() {
  menus_.ShowDatabaseMenu(false);
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));
  pgmedit::MainWindowFlow flow(menus_, *this);
  const pgmedit::NewResult result = pgmedit::DatabaseFileRules(session_, prolarch::ui::Current()).CreateDatabase(flow);
  if (result == pgmedit::NewResult::NothingChosen) flow.ShowMenus(pgmedit::DatabaseMenus::DatabaseMenu);
  CloseDatabaseDialog();
  if (result != pgmedit::NewResult::Created) return;
  menus_.NewDatabaseItems();
  // The node and database dialog opens on the new file's node list, for the New Node command next.
  host_->Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu));
  SetPanelCaption(kFalse, kFalse);
  Menu_Main_New_Click();
  session_.Databases.OpenDbVersion = 0;
}

void Panel::Menu_Main_SaveAs_Latest_Click() {
  const pgmedit::WaitCursor wait;
  if (session_.Databases.MainDb.IsOpen()) pgmedit::versions::ClearOriginalVersion(prolarch::ui::Current(), *session_.Databases.MainDb.db);
  CloseMdbs();
  menus_.NoDatabaseMenu();
}
