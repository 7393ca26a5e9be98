// The dialog's command buttons: the rules check what the user entered, do the database work and
// leave the main window's menus for what comes next; the dialog closes or stays.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "host/comparison_viewer.h"
#include "host/wait_cursor.h"
#include "shell/menu.h"

using pgmedit::Outcome;

void Menu::DoFunction_Click(int index) {
  if (busy_) return;  // a command is running and yields to the window events
  switch (index) {
    case 0: DeleteCommand(); break;
    case 1:
      rules_.RestoreNodeMenus();
      CloseByCommand();
      break;
    case 2: EditCommand(); break;
    case 3:
      if (mode_ == Mode::Compare)
        CompareCommand();
      else
        CopyCommand();
      break;
    case 4: CloseByCommand(); break;
    case 5: CreateCommand(); break;
    default: break;
  }
}

void Menu::CloseByCommand() {
  // Only a command that closes the dialog leaves the menus to itself: after a refused entry the
  // dialog stays, and closing it from its title bar must bring the menus back.
  closedBy_ = pgmedit::ClosedBy::ItsCommand;
  c_.DoFunction[2]->hide();
  c_.DoFunction[0]->hide();
  SetBusy(false);
  Unload();
}

void Menu::DeleteCommand() {
  SetBusy(true);
  const Outcome outcome = rules_.Delete(c_.SiteCombo->currentText().toStdString(), c_.NodeCombo->currentText().toStdString());
  SetBusy(false);
  if (outcome != Outcome::Done) return;
  CloseByCommand();
}

void Menu::EditCommand() {
  if (rules_.Edit(c_.SiteCombo->currentText().toStdString(), c_.NodeCombo->currentText().toStdString()) ==
      Outcome::Done)
    StartEdit();
}

void Menu::StartEdit() {
  pgmedit::WaitCursor wait;
  SetBusy(true);
  QApplication::processEvents();
  const bool started = main_.EditNodeLoad();
  SetBusy(false);
  wait.Restore();
  if (!started) {
    // The node is not open for editing: back to the menus of the open database.
    rules_.RestoreNodeMenus();
    CloseByCommand();
    return;
  }
  host_.Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
  c_.Node_Box->hide();
  CloseByCommand();
}

void Menu::Node2Dest_Change() {
  rules_.SetDestination(c_.Network2Dest->text().toStdString(), c_.Node2Dest->text().toStdString());
}

void Menu::CopyCommand() {
  // The destination site defaults to the source site.
  if (c_.Network2Dest->text().isEmpty()) c_.Network2Dest->setText(c_.cmboSourceNetwork->currentText());
  SetBusy(true);
  const Outcome outcome =
      rules_.Copy(c_.cmboSourceNetwork->currentText().toStdString(), c_.NodeSourceCombo->currentText().toStdString(),
                  c_.Network2Dest->text().toStdString(), c_.Node2Dest->text().toStdString());
  SetBusy(false);
  if (outcome != Outcome::Done) return;
  // The copy is done: closing the dialog gives database B up and the Database menu back.
  c_.Copy_Node_Box->hide();
  CloseByCommand();
}

void Menu::CreateCommand() {
  SetBusy(true);
  const pgmedit::CreateOutcome created =
      rules_.Create(c_.NewSiteNumber->text().toStdString(), c_.NewNodeNumber->text().toStdString());
  SetBusy(false);
  if (created.focus == pgmedit::Field::NewNodeNumber) c_.NewNodeNumber->setFocus();
  if (created.focus == pgmedit::Field::NewSiteNumber) c_.NewSiteNumber->setFocus();
  if (created.outcome != Outcome::Done) return;
  StartEdit();
}

void Menu::CompareCommand() {
  SetBusy(true);
  QApplication::processEvents();
  std::optional<pgmedit::Comparison> comparison =
      rules_.Compare(c_.cmboSourceNetwork->currentText().toStdString(), c_.NodeSourceCombo->currentText().toStdString(),
                     c_.cmboDestNetwork->currentText().toStdString(), c_.NodeSourceCombo2->currentText().toStdString());
  SetBusy(false);
  if (!comparison) {
    // A comparison that failed part way closed database B: its lists go with it.
    if (!rules_.HoldsDatabaseB()) ClearData2();
    return;
  }
  // The comparison holds all its window shows: the dialog and database B go in any order.
  c_.Copy_Node_Box->hide();
  CloseByCommand();
  if (auto* viewer = dynamic_cast<pgmedit::ComparisonViewer*>(host_.Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::frmComp))))
    viewer->Show(std::move(*comparison));
}
