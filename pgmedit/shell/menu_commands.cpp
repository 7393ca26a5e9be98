// The dialog's command buttons: what the user entered is checked, the node data operations do
// the database work, and the main window's menus are left for what comes next.
#include <cmath>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <prolarch/dao/date_time.h>
#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "session/local_time.h"
#include "shell/menu.h"
#include "shell/module_state.h"
#include "session/node_data.h"
#include "shell/panel.h"

namespace {

using pgmedit::basic::kFalse;
using pgmedit::basic::kTrue;
using prolarch::dao::DaoError;
using prolarch::ui::Answer;
using prolarch::ui::Buttons;

// A number as the user typed or chose it: read from the start of the text, and rounded half to
// even for storing. A range is met only when the value and its rounded form both lie in it, so
// that no text stores as a number outside the range (0.4 is not node 1, it would be node 0).
struct Entry {
  double value = 0;
  std::optional<int32_t> stored;

  bool Within(double lowest, double highest) const {
    return value >= lowest && value <= highest && stored && *stored >= lowest && *stored <= highest;
  }
};

Entry Read(const QString& text) {
  Entry entry;
  entry.value = pgmedit::basic::Val(text.toStdString());
  const double rounded = std::nearbyint(entry.value);  // the default rounding: halves to even
  if (std::isfinite(rounded) && rounded >= INT32_MIN && rounded <= INT32_MAX)
    entry.stored = static_cast<int32_t>(rounded);
  return entry;
}

Entry Read(const QComboBox* combo) { return Read(combo->currentText()); }
Entry Read(const QLineEdit* field) { return Read(field->text()); }

void Incomplete(const char* text) {
  prolarch::ui::Current().Message({.title = "Data Entry Incomplete", .text = text});
}

bool Confirmed(const std::string& text) {
  return prolarch::ui::Current().Message({.title = "Caution - Do you really want to do this?",
                                          .text = text,
                                          .buttons = Buttons::OkCancel}) == Answer::Ok;
}

constexpr char kSelectNode[] = "Both the database and the node must be selected";

}  // namespace

void Menu::DoFunction_Click(int index) {
  switch (index) {
    case 0: DeleteCommand(); break;
    case 1:
      RestoreNodeMenus();
      CloseByCommand();
      break;
    case 2: EditCommand(); break;
    case 3: CopyCommand(); break;
    case 4: CloseByCommand(); break;
    case 5: CreateCommand(); break;
    default: break;
  }
}

void Menu::CloseByCommand() {
  // Only a command that closes the dialog leaves the menus to itself: after a refused entry the
  // dialog stays, and closing it from its title bar must bring the menus back.
  closedByCommand_ = kTrue;
  DoFunction[2]->hide();
  DoFunction[0]->hide();
  SetBusy(false);
  Unload();
}

void Menu::RestoreNodeMenus() {
  Panel* panel = Panel::Instance();
  if (!panel) return;
  ReadData1();
  if (!data1_.empty()) {
    panel->AddNodeMenu();
    panel->ShowMainNodeToolButtons();
  } else {
    panel->NoNodeMenu();
  }
}

void Menu::DeleteCommand() {
  pgmedit::Session& state = pgmedit::Module();
  const Entry node = Read(NodeCombo);
  const Entry site = Read(SiteCombo);
  if (!state.MainDb.IsOpen() || !node.Within(1, 255) || !site.stored) {
    Incomplete(kSelectNode);
    return;
  }
  SetBusy(true);
  state.Current.Node = static_cast<int16_t>(*node.stored);
  state.Current.Network = *site.stored;
  pgmedit::DeleteNodeWithDiagnostics(*state.MainDb.db, state.Current.Network, state.Current.Node);
  SetBusy(false);
  ReadData1();
  if (Panel* panel = Panel::Instance()) {
    if (!data1_.empty()) {
      panel->MenuItem("Menu_Main_Node")->setVisible(true);
      panel->ShowMainNodeToolButtons();
    } else {
      panel->NoNodeMenu();
    }
  }
  CloseByCommand();
}

void Menu::EditCommand() {
  pgmedit::Session& state = pgmedit::Module();
  const Entry node = Read(NodeCombo);
  const Entry site = Read(SiteCombo);
  bool exists = false;
  if (state.MainDb.IsOpen() && node.Within(1, 255) && site.stored) {
    try {
      exists = pgmedit::node_rows::Exists(*state.MainDb.db, *site.stored, static_cast<int16_t>(*node.stored));
    } catch (const DaoError& error) {
      pgmedit::ShowDatabaseError("DoFunction_Click: ", error);
      return;
    }
  }
  // Only a node that is there can be edited: its backup must name it.
  if (!exists) {
    Incomplete(kSelectNode);
    return;
  }
  state.Current.Node = static_cast<int16_t>(*node.stored);
  state.Current.Network = *site.stored;
  StartEdit();
}

void Menu::StartEdit() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents();
  Panel* panel = Panel::Instance();
  const bool started = panel && panel->EditNodeLoad() != kFalse;
  QApplication::restoreOverrideCursor();
  if (!started) {
    // The node is not open for editing: back to the menus of the open database.
    RestoreNodeMenus();
    CloseByCommand();
    return;
  }
  panel->Host().Open(pgmedit::WindowId::Of(pgmedit::EditorWindow::SysData));
  Node_Box->hide();
  CloseByCommand();
}

void Menu::Node2Dest_Change() {
  pgmedit::Session& state = pgmedit::Module();
  const Entry node = Read(Node2Dest);
  const Entry site = Read(Network2Dest);
  state.Dest.Node = node.Within(INT16_MIN, INT16_MAX) ? static_cast<int16_t>(*node.stored) : 0;
  state.Dest.Network = site.stored.value_or(0);
}

void Menu::CopyNode(prolarch::dao::Database& source, prolarch::dao::Database& destination, int32_t sourceSite,
                    int32_t destSite, int16_t sourceNode, int16_t destNode) {
  pgmedit::CopyNode(source, destination, sourceSite, destSite, sourceNode, destNode);
  Copy_Node_Box->hide();
}

void Menu::CopyCommand() {
  pgmedit::Session& state = pgmedit::Module();
  if (Network2Dest->text().isEmpty()) Network2Dest->setText(cmboSourceNetwork->currentText());
  Node2Dest_Change();
  const Entry sourceNode = Read(NodeSourceCombo);
  const Entry sourceSite = Read(cmboSourceNetwork);
  const Entry destNode = Read(Node2Dest);
  const Entry destSite = Read(Network2Dest);
  bool valid = !Network2Dest->text().isEmpty() && state.MainDb.IsOpen() && state.OtherDb.IsOpen() &&
               sourceNode.Within(1, 255) && sourceSite.stored && destNode.Within(1, 249) && destSite.Within(0, 100);
  // A source that is not there would copy nothing over the destination node.
  try {
    valid = valid && pgmedit::node_rows::Exists(*state.MainDb.db, *sourceSite.stored, static_cast<int16_t>(*sourceNode.stored));
  } catch (const DaoError& error) {
    pgmedit::ShowDatabaseError("DoFunction_Click: ", error);
    return;
  }
  if (!valid) {
    Incomplete("Both the source and destination databases, and sites nodes must be selected.");
    return;
  }
  SetBusy(true);
  state.Current.Node = static_cast<int16_t>(*sourceNode.stored);
  state.Current.Network = *sourceSite.stored;
  try {
    if (pgmedit::node_rows::Exists(*state.OtherDb.db, state.Dest.Network, state.Dest.Node) &&
        !Confirmed("Node" + pgmedit::basic::NumberText(state.Dest.Node) + " already exists and all data it contains " +
                   "will be lost!")) {
      SetBusy(false);
      return;
    }
    CopyNode(*state.MainDb.db, *state.OtherDb.db, state.Current.Network, state.Dest.Network, state.Current.Node, state.Dest.Node);
  } catch (const DaoError& error) {
    SetBusy(false);
    pgmedit::ShowDatabaseError("CopyNode: ", error);
    return;
  }
  SetBusy(false);
  if (Panel* panel = Panel::Instance()) panel->MenuItem("Menu_Main_Node")->setVisible(true);
  CloseOtherDb();
  CloseByCommand();
}

void Menu::CreateCommand() {
  pgmedit::Session& state = pgmedit::Module();
  const Entry node = Read(NewNodeNumber);
  const Entry site = Read(NewSiteNumber);
  const bool open = state.MainDb.IsOpen();
  if (!open || !node.Within(1, 240) || !site.Within(-2147483648.0, 100)) {
    if (open && node.value > 240) {
      prolarch::ui::Current().Message({.title = "Invalid Node", .text = "Node number must be less than 241"});
      NewNodeNumber->setFocus();
    } else if (open && site.value > 100) {
      prolarch::ui::Current().Message({.title = "Invalid Site", .text = "Site number must be 100 or less"});
      NewSiteNumber->setFocus();
    } else {
      Incomplete(kSelectNode);
    }
    return;
  }
  state.Current.Node = static_cast<int16_t>(*node.stored);
  state.Current.Network = *site.stored;
  prolarch::dao::Database& db = *state.MainDb.db;
  try {
    const bool exists = pgmedit::node_rows::Exists(db, state.Current.Network, state.Current.Node);
    if (exists && !Confirmed("Node" + pgmedit::basic::NumberText(state.Current.Node) +
                             " already exists.  All data it contains" + " will be lost!"))
      return;
    SetBusy(true);
    const prolarch::dao::DateTime now = pgmedit::LocalNow();
    prolarch::dao::Transaction transaction(db);
    if (exists) pgmedit::node_rows::Delete(db, state.Current.Network, state.Current.Node);
    // Every other column keeps the table's default.
    db.Execute(
        "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [DaylightSaving], [AsrLockout], [AsrLanFail], "
        "[Zone Boundary], [TXB Supports Dual Port], [Date Stamp], [Time Stamp], [Device Blink]) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {state.Current.Network, state.Current.Node, true, false, true, 200, true,
         prolarch::dao::DateTimeValue(prolarch::dao::DateOnly(now.year, now.month, now.day)),
         prolarch::dao::DateTimeValue(prolarch::dao::TimeOnly(now.hour, now.minute, now.second)), true});
    transaction.Commit();
  } catch (const DaoError& error) {
    SetBusy(false);
    pgmedit::ShowDatabaseError("DoFunction_Click: ", error);
    return;
  }
  if (Panel* panel = Panel::Instance()) {
    panel->AddNodeMenu();
    panel->MenuItem("Menu_Main_Node")->setVisible(false);
  }
  StartEdit();
}
