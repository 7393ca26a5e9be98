// The end of a node edit as the main window sees it: the save question, the closing of the edit
// windows, and the menus and toolbar of a database open without a node being edited.
#include <string>

#include <QAction>
#include <QApplication>

#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

#include "shell/database_error.h"
#include "shell/module_state.h"
#include "shell/node_edit_backup.h"
#include "shell/panel.h"
#include "shell/program_identity.h"
#include "shell/ribbon_button.h"

void Panel::EditUnload() {
  using prolarch::ui::Answer;
  const Answer answer = prolarch::ui::Current().Message({.title = "Save Changes",
                                                          .text = "Do you wish to save all changes?",
                                                          .buttons = prolarch::ui::Buttons::YesNoCancel});
  if (answer != Answer::Yes && answer != Answer::No) return;  // the node stays open for editing

  QApplication::setOverrideCursor(Qt::WaitCursor);
  EditCloseAll();
  pgmedit::ModuleState& state = pgmedit::Module();
  try {
    if (state.MainDb && answer == Answer::Yes) pgmedit::KeepNodeEdit(*state.MainDb, state.CurrentNetwork, state.CurrentNode);
    if (state.MainDb && answer == Answer::No)
      pgmedit::DiscardNodeEdit(*state.MainDb, state.CurrentNetwork, state.CurrentNode);
  } catch (const prolarch::dao::DaoError& error) {
    // Nothing has changed and the backup is still there: the node stays open for editing.
    QApplication::restoreOverrideCursor();
    pgmedit::ShowDatabaseError("EditUnload: ", error);
    return;
  }
  QApplication::restoreOverrideCursor();

  ShowItem("Menu_Main_Node", true);
  EnableButtons(0, 1, true);
  EnableButtons(4, 8, true);
  EnableInstalledReleaseButtons();
  EnableButtons(9, 17, false);
  ShowItem("Menu_View", false);
  ResetDeviceMenus();
  ShowItem("Menu_Tools", false);
  ShowItem("Menu_edit", false);
  setWindowTitle(QString::fromLatin1(pgmedit::kPanelCaption));
  pgmedit::Module().DeviceSlotByTag.resize(1);
}

void Panel::EditCloseAll() {
  // An open window's View item is disabled; each window enables its item again as it unloads.
  for (size_t tag = 1; tag <= 20; ++tag) {
    const QAction* item = MenuItem(("Menu_Device_" + std::to_string(tag)).c_str());
    if (item->isVisible() && !item->isEnabled()) UnloadPointWindow(tag);
  }
  if (!MenuItem("Menu_Zone")->isEnabled()) UnloadPointWindow(0);
  if (!MenuItem("Menu_System")->isEnabled()) UnloadWindow("SysData");
  if (ReportOpen != 0) UnloadWindow("frmPrint");
  if (ChecksOpen != 0) UnloadWindow("Checks");
  if (AssociationsOpen != 0) UnloadWindow("frmAssoc");
  setProperty(pgmedit::kHelpContextProperty, pgmedit::kPanelHelpContext);
}

void Panel::UnloadPointWindow(size_t tag) {
  pgmedit::ModuleState& state = pgmedit::Module();
  if (tag >= state.DeviceSlotByTag.size()) return;
  const auto slot = static_cast<size_t>(state.DeviceSlotByTag[tag]);
  if (slot == 0 || slot >= state.DeviceForms.size()) return;
  Unload(state.DeviceForms[slot]);
}
