// The main window's Database menu: each command sets the node and database dialog up for its
// work, or lets the dialog open, create or compact databases.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "session/basic_semantics.h"
#include "session/diagnostic_nodes.h"
#include "shell/menu.h"
#include "shell/module_state.h"
#include "shell/panel.h"
#include "session/program_identity.h"
#include "versions/version_check.h"

using pgmedit::basic::kFalse;
using pgmedit::basic::kTrue;

namespace {

void SetHelpContext(QWidget* window, int context) { window->setProperty(pgmedit::kHelpContextProperty, context); }

// The node frame for picking an existing node.
void ShowNodePicker(Menu& menu, const char* title) {
  menu.NewNodeNumber->hide();
  menu.NewSiteNumber->hide();
  menu.NodeCombo->show();
  menu.SiteCombo->show();
  menu.NodeDescription->show();
  menu.NodeBoxLabel->setText(QString::fromLatin1(title));
  menu.Copy_Node_Box->hide();
  menu.Node_Box->show();
}

void ShowCommands(Menu& menu, bool remove, bool edit, bool create) {
  menu.DoFunction[0]->setVisible(remove);
  menu.DoFunction[1]->show();
  menu.DoFunction[2]->setVisible(edit);
  menu.DoFunction[3]->hide();
  menu.DoFunction[4]->hide();
  menu.DoFunction[5]->setVisible(create);
}

}  // namespace

void Panel::ConnectDatabaseCommands() {
  const auto command = [this](const char* item, void (Panel::*handler)()) {
    connect(MenuItem(item), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  command("Menu_Main_OpenDB", &Panel::Menu_Main_OpenDB_Click);
  command("Menu_Main_NewDB", &Panel::Menu_Main_NewDB_Click);
  command("Menu_Main_New", &Panel::Menu_Main_New_Click);
  command("Menu_Main_Edit", &Panel::Menu_Main_Edit_Click);
  command("Menu_Main_Delete", &Panel::Menu_Main_Delete_Click);
  command("Menu_Main_Copy", &Panel::Menu_Main_Copy_Click);
  command("Menu_Main_SaveAs_Latest", &Panel::Menu_Main_SaveAs_Latest_Click);
  command("Menu_Exit_Edit", &Panel::Menu_Exit_Edit_Click);
}

void Panel::Menu_Main_New_Click() {
  Menu& menu = Menu::Load();
  const pgmedit::Session& state = pgmedit::Module();
  menu.NewNodeNumber->show();
  if (!state.MainDb.path.empty()) menu.DBNameShow->setText(QString::fromStdString(state.MainDb.path));
  menu.ResetData1(1);
  menu.NodeCombo->hide();
  menu.SiteCombo->hide();
  menu.NodeDescription->hide();
  menu.Copy_Node_Box->hide();
  menu.Node_Box->show();
  menu.NewNodeNumber->show();
  menu.NewSiteNumber->show();
  menu.NodeBoxLabel->setText(QStringLiteral("New Node"));
  ShowCommands(menu, false, false, true);
  SetHelpContext(&menu, 8);
  menu.NewNodeNumber->setText(QStringLiteral("1"));
  menu.NewSiteNumber->setText(QStringLiteral("0"));
  ShowItem("Menu_Main_Node", false);
  HideMainNodeToolButtons();
}

void Panel::Menu_Main_Edit_Click() {
  pgmedit::Module().EditState = 0;
  ShowItem("Menu_Main_Node", false);
  HideMainNodeToolButtons();
  Menu& menu = Menu::Load();
  const pgmedit::Session& state = pgmedit::Module();
  if (!state.MainDb.path.empty()) menu.DBNameShow->setText(QString::fromStdString(state.MainDb.path));
  ShowNodePicker(menu, "Edit Node");
  menu.DB1NameShow->setText(QString::fromStdString(state.MainDb.path));
  ShowCommands(menu, false, true, false);
  SetHelpContext(&menu, 8);
  menu.ResetData1(0);
}

void Panel::Menu_Main_Delete_Click() {
  Menu& menu = Menu::Load();
  const pgmedit::Session& state = pgmedit::Module();
  if (!state.MainDb.path.empty()) menu.DBNameShow->setText(QString::fromStdString(state.MainDb.path));
  ShowNodePicker(menu, "Delete Node");
  ShowCommands(menu, true, false, false);
  SetHelpContext(&menu, 7);
  menu.ResetData1(0);
  ShowItem("Menu_Main_Node", false);
  HideMainNodeToolButtons();
}

void Panel::Menu_Main_Copy_Click() {
  ShowItem("Menu_Main_Node", false);
  Menu& menu = Menu::Load();
  const pgmedit::Session& state = pgmedit::Module();
  if (!state.MainDb.path.empty()) menu.DB1NameShow->setText(QString::fromStdString(state.MainDb.path));
  menu.LblTitle->setText(QStringLiteral("Copy Node"));
  menu.NodeSourceDescription2->hide();
  menu.NodeSourceCombo2->hide();
  menu.cmboDestNetwork->hide();
  SetHelpContext(&menu, 7);
  menu.Node2Dest->show();
  menu.Network2Dest->show();
  const char* labels[] = {"Source Database", "Destination Database", "Source Node", "Destination Node"};
  for (size_t i = 0; i < menu.DB_Label.size(); ++i) menu.DB_Label[i]->setText(QString::fromLatin1(labels[i]));
  menu.Node_Box->hide();
  menu.Copy_Node_Box->show();
  menu.DoFunction[0]->hide();
  menu.DoFunction[1]->hide();
  menu.DoFunction[2]->hide();
  menu.DoFunction[3]->show();
  menu.DoFunction[4]->show();
  menu.DoFunction[5]->hide();
  menu.ResetNodeSourceCombo(0);
}

void Panel::Menu_Main_OpenDB_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));
  const int16_t result = Menu::Load().PickFileNodeb();
  QApplication::restoreOverrideCursor();
  const pgmedit::Session& state = pgmedit::Module();
  if (result == 0) {
    Menu::Unload();
    SetPanelCaption(kFalse, kFalse);
    if (pgmedit::HasDiagnosticNodes(pgmedit::Module().MainDb) != kFalse || state.MainDb.path.empty()) {
      NoNodeMenu();
    } else {
      // A new, empty database leads straight to its first node.
      Menu::Load().NewNodeNumber->setText(QStringLiteral("1"));
      Menu_Main_New_Click();
    }
    return;
  }
  if (result != 2 && result != 3 && !state.MainDb.path.empty())
    SetPanelCaption(pgmedit::basic::FromBool(state.OpenDbVersion != 0), kFalse);
  Menu::Unload();
}

void Panel::Menu_Main_NewDB_Click() {
  SetHelpContext(&Menu::Load(), 5);
  ShowItem("Menu_Main_Node", false);
  host_->Close(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmDiagnostics));
  if (Menu::Load().newdb() != 1) return;
  SetPanelCaption(kFalse, kFalse);
  Menu::Load().NewNodeNumber->setText(QStringLiteral("1"));
  Menu_Main_New_Click();
  pgmedit::Module().OpenDbVersion = 0;
}

void Panel::Menu_Main_SaveAs_Latest_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pgmedit::Session& state = pgmedit::Module();
  if (state.MainDb.IsOpen()) pgmedit::versions::ClearOriginalVersion(*state.MainDb.db);
  CloseMdbs();
  NoDatabaseMenu();
  QApplication::restoreOverrideCursor();
}
