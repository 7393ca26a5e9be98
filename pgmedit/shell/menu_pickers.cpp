// Choosing and opening databases. A chosen file is opened and checked on its own first; only a
// file that passes takes the place of the open database, so a refusal or a failure leaves the
// editor with what it had open before.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/crash_recovery.h"
#include "session/database_error.h"
#include "database/database_open.h"
#include "session/file_test.h"
#include "session/local_time.h"
#include "identity/program_identity.h"
#include "session/program_paths.h"
#include "session/template_file.h"
#include "shell/menu.h"
#include "versions/database_conversion.h"
#include "versions/version_check.h"

namespace {

using pgmedit::basic::kFalse;
using pgmedit::basic::kTrue;
using prolarch::dao::DaoError;
using prolarch::dao::Database;
using prolarch::dao::OpenMode;

constexpr int16_t kNothingChosen = 2;
constexpr int16_t kRefused = 3;

void NotCurrent() {
  prolarch::ui::Current().Message(
      {.title = "Open Database", .text = "Database is not current.  Please manually update the database before using it."});
}

void NoNodes() {
  prolarch::ui::Current().Message({.title = "No Nodes Found!", .text = "Database has no nodes defined."});
}

// Opens and checks a chosen file and, when it is current, makes it the other database. A file
// refused gives the result its picker returns; a file taken gives none.
std::optional<int16_t> TakeOtherDb(pgmedit::Session& state, const std::string& path, OpenMode mode,
                                   const char* caller) {
  std::optional<pgmedit::CheckedDatabase> chosen =
      pgmedit::OpenAndCheck(path, pgmedit::TemplatePath(state.Options), mode, caller);
  if (!chosen) return kRefused;
  if (chosen->version == pgmedit::versions::kUnusable) return -1;
  if (chosen->version != pgmedit::versions::kCurrent) {
    NotCurrent();
    return kRefused;
  }
  state.OtherDb.Take(std::move(chosen->db), path);
  return std::nullopt;
}

// The node list's first row into a site and a node combo.
void ShowFirstNode(QComboBox* sites, QComboBox* nodes, const std::vector<pgmedit::NodeListRow>& rows) {
  sites->setEnabled(true);
  nodes->setEnabled(true);
  if (rows.empty()) return;
  sites->setEditText(QString::number(rows.front().network));
  nodes->setEditText(QString::number(rows.front().node));
}

}  // namespace

pgmedit::OpenResult Menu::PickFileNodeb() {
  const std::string path = ChooseDatabase("Select Database", false);
  if (path.empty()) return pgmedit::OpenResult::NothingChosen;
  if (pgmedit::FileExists(path) == kFalse) return pgmedit::OpenResult::NothingChosen;
  SetBusy(true);
  pgmedit::Session& state = session_;

  std::optional<pgmedit::CheckedDatabase> chosen =
      pgmedit::OpenAndCheck(path, pgmedit::TemplatePath(state.Options), OpenMode::Shared, "PickFileNodeb: ");
  if (!chosen) {
    SetBusy(false);
    return pgmedit::OpenResult::Refused;
  }
  if (chosen->version != pgmedit::versions::kCurrent) {
    const pgmedit::versions::VersionContext context{.ui = prolarch::ui::Current(),
                                                    .setNote = [this](const std::string& text) { main_.SetNote(text); },
                                                    .now = pgmedit::LocalNow,
                                                    .templatePath = pgmedit::TemplatePath(state.Options),
                                                    .oldTemplateFolder = pgmedit::DataFolder()};
    int16_t result = 2;
    if (chosen->version == pgmedit::versions::kOldSchema)
      result = pgmedit::versions::ConvertDatabase(chosen->db, context);
    else if (chosen->version != pgmedit::versions::kUnusable)
      result = pgmedit::versions::UpdateDatabase(chosen->db, context);
    // A converted or updated file replaced the chosen one: open it again as it now is.
    if (result >= 2) {
      SetBusy(false);
      return pgmedit::OpenResult::Refused;
    }
    chosen.reset();
    chosen = pgmedit::OpenAndCheck(path, pgmedit::TemplatePath(state.Options), OpenMode::Shared, "PickFileNodeb: ");
    if (!chosen) {
      SetBusy(false);
      return pgmedit::OpenResult::Refused;
    }
  }

  state.MainDb.Take(std::move(chosen->db), path);
  try {
    state.OpenDbVersion = 0;
    pgmedit::versions::RecordOriginalVersion(*state.MainDb.db, state.OpenDbVersion);
    data1_ = pgmedit::ReadNodeList(*state.MainDb.db);
  } catch (const DaoError& error) {
    pgmedit::ShowDatabaseError(prolarch::ui::Current(), "PickFileNodeb: ", error);
    FallBackToNoDatabase();
    SetBusy(false);
    return pgmedit::OpenResult::Refused;
  }
  FillNodeCombos(c_.SiteCombo, c_.NodeCombo, c_.NodeDescription, data1_);
  FillNodeCombos(c_.cmboSourceNetwork, c_.NodeSourceCombo, c_.NodeSourceDescription, data1_);

  // The menus and the result are those of the node list as it was found.
  const pgmedit::OpenResult result =
      data1_.empty() ? pgmedit::OpenResult::OpenedWithoutNodes : pgmedit::OpenResult::OpenedWithNodes;
  if (result == pgmedit::OpenResult::OpenedWithNodes)
    menus_.AddNodeMenu();
  else
    menus_.NoNodeMenu();
  if (result == pgmedit::OpenResult::OpenedWithNodes) {
    if (pgmedit::UpdateAlarmPointTracking(*state.MainDb.db) != kFalse)
      prolarch::ui::Current().Message(
          {.title = pgmedit::kProgramTitle,
           .text = "The tracking option is no longer available for Fire Alarm points.\r\nTracking has been disabled "
                   "for all Fire Alarm points found in the database."});
    pgmedit::RecoverUnfinishedEdit(prolarch::ui::Current(), *state.MainDb.db, state.Options);
    ReadData1();
  }
  SetBusy(false);
  return result;
}

int16_t Menu::PickFileNode() {
  const std::string path = ChooseDatabase("Select Database", false);
  if (path.empty()) return 0;
  if (pgmedit::FileExists(path) == kFalse) return kNothingChosen;
  SetBusy(true);
  pgmedit::Session& state = session_;

  std::optional<pgmedit::CheckedDatabase> chosen =
      pgmedit::OpenAndCheck(path, pgmedit::TemplatePath(state.Options), OpenMode::Shared, "PickFileNode: ");
  if (!chosen) {
    SetBusy(false);
    return kRefused;
  }
  if (chosen->version != pgmedit::versions::kCurrent) {
    if (chosen->version != pgmedit::versions::kUnusable) NotCurrent();
    SetBusy(false);
    return kRefused;
  }
  std::vector<pgmedit::NodeListRow> rows;
  try {
    rows = pgmedit::ReadNodeList(chosen->db);
  } catch (const DaoError& error) {
    pgmedit::ShowDatabaseError(prolarch::ui::Current(), "PickFileNode: ", error);
    SetBusy(false);
    return kRefused;
  }
  // The combos' own show settings, not their frames', decide whether nodes are needed.
  if ((!c_.NodeCombo->isHidden() || !c_.NodeSourceCombo->isHidden()) && rows.empty()) {
    NoNodes();
    SetBusy(false);
    ShowDatabaseMenu();
    state.PickCancelled = true;
    return 0;
  }

  state.MainDb.Take(std::move(chosen->db), path);
  try {
    // The database taken is current: its remembered original version is the one to show.
    state.OpenDbVersion = 0;
    pgmedit::versions::RecordOriginalVersion(*state.MainDb.db, state.OpenDbVersion);
  } catch (const DaoError& error) {
    pgmedit::ShowDatabaseError(prolarch::ui::Current(), "PickFileNode: ", error);
  }
  pgmedit::RecoverUnfinishedEdit(prolarch::ui::Current(), *state.MainDb.db, state.Options);
  ReadData1();
  if (!c_.NodeCombo->isHidden()) ShowFirstNode(c_.SiteCombo, c_.NodeCombo, data1_);
  if (!c_.NodeSourceCombo->isHidden()) ShowFirstNode(c_.cmboSourceNetwork, c_.NodeSourceCombo, data1_);
  menus_.ShowNodeItems();
  SetBusy(false);
  return kTrue;
}

int16_t Menu::Pick2FilesNode() {
  pgmedit::Session& state = session_;
  const std::string path = ChooseDatabase("Select Destination Database", true);
  // A destination chosen earlier is given up in every case: the copy writes into the file that
  // the open slot names, so a cancelled or refused choice must leave none.
  CloseOtherDb();
  if (path.empty()) return 0;
  if (pgmedit::FileExists(path) == kFalse) return kNothingChosen;
  SetBusy(true);
  // The open database's own file cannot be held for the copy without shutting the editor out.
  if (pgmedit::SameFile(path, state.MainDb.path) && state.MainDb.IsOpen()) {
    pgmedit::ShowDatabaseError(
        prolarch::ui::Current(), "Pick2FilesNode: ",
        DaoError(prolarch::dao::jet::kTableLocked,
                 "The destination is the database open in the editor; choose another file."));
    SetBusy(false);
    return kRefused;
  }
  if (const std::optional<int16_t> refused = TakeOtherDb(state, path, OpenMode::Exclusive, "Pick2FilesNode: ")) {
    SetBusy(false);
    return *refused;
  }
  pgmedit::RecoverUnfinishedEdit(prolarch::ui::Current(), *state.OtherDb.db, state.Options);
  SetBusy(false);
  return 0;
}

int16_t Menu::PickCompFileNode() {
  pgmedit::Session& state = session_;
  const std::string path = ChooseDatabase("Select Database", true);
  CloseOtherDb();
  if (path.empty()) return 0;
  if (pgmedit::FileExists(path) == kFalse) return 0;
  SetBusy(true);
  if (const std::optional<int16_t> refused = TakeOtherDb(state, path, OpenMode::Shared, "PickCompFileNode: ")) {
    SetBusy(false);
    return *refused;
  }
  ReadData2();
  if (data2_.empty()) {
    NoNodes();
    CloseOtherDb();
    SetBusy(false);
    ShowDatabaseMenu();
    Unload();
    return 0;
  }
  pgmedit::RecoverUnfinishedEdit(prolarch::ui::Current(), *state.OtherDb.db, state.Options);
  ReadData2();
  ShowFirstNode(c_.cmboDestNetwork, c_.NodeSourceCombo2, data2_);
  SetBusy(false);
  return 0;
}

void Menu::DBNameShow_Click() {
  const int16_t result = PickFileNode();
  const pgmedit::Session& state = session_;
  if (result == kTrue && !state.MainDb.path.empty()) {
    c_.DBNameShow->setText(QString::fromStdString(state.MainDb.path));
    main_.SetPanelCaption(kTrue, kTrue);
  }
}

void Menu::DB1NameShow_Click() {
  SetBusy(true);
  const int16_t result = PickFileNode();
  pgmedit::Session& state = session_;
  if (result == kTrue && !state.MainDb.path.empty()) {
    if (state.PickCancelled) {
      state.PickCancelled = false;
      SetBusy(false);
      Unload();
      return;
    }
    c_.DB1NameShow->setText(QString::fromStdString(state.MainDb.path));
    main_.SetPanelCaption(kTrue, kTrue);
  }
  SetBusy(false);
}

void Menu::DB2NameShow_Click() {
  SetBusy(true);
  const int16_t result = c_.Node2Dest->isHidden() ? PickCompFileNode() : Pick2FilesNode();
  if (result == kNothingChosen || result == kRefused || result < 0) {
    c_.DB2NameShow->setText(QString());
    SetBusy(false);
    return;
  }
  // Unloaded when the comparison database had no nodes.
  if (!host_.IsOpen(pgmedit::WindowId::Of(pgmedit::EditorWindow::Menu))) return;
  const std::string& path = session_.OtherDb.path;
  c_.DB2NameShow->setText(QString::fromStdString(path));
  SetBusy(false);
}

void Menu::ResetData1(int16_t flag) {
  c_.NodeCombo->setEnabled(true);
  ReadData1();
  if (flag == 0 && !data1_.empty()) {
    c_.NodeCombo->setEditText(QString::number(data1_.front().node));
    c_.SiteCombo->setEditText(QString::number(data1_.front().network));
  }
}

void Menu::ResetNodeSourceCombo(int16_t flag) {
  c_.NodeSourceCombo->setEnabled(true);
  ReadData1();
  if (flag == 0 && !data1_.empty()) {
    const QString site = QString::number(data1_.front().network);
    c_.cmboSourceNetwork->setEditText(site);
    c_.NodeSourceCombo->setEditText(QString::number(data1_.front().node));
    if (!c_.cmboDestNetwork->isHidden())
      c_.cmboDestNetwork->setEditText(site);
    else
      c_.Network2Dest->setText(site);
  }
}
