// The main window's View, Edit, Tools and Help commands (Program Check: panel.cpp), the Compare item and the Save As items for
// older releases: the windows of a node edit open through the host, the Edit and context commands
// reach the point window last worked in.
#include <QAction>
#include <QCursor>
#include <QMenu>

#include "shell/panel.h"

using pgmedit::EditorWindow;
using pgmedit::PointCommands;
using pgmedit::WindowId;

namespace {

using pgmedit::Command;

struct PointItem {
  Command command;
  pgmedit::PointOperation operation;
  bool resetsToolbar;  // only the Edit menu's find-association items
};

constexpr PointItem kPointItems[] = {
    {Command::Menu_Edit_Copy, &PointCommands::CopyPoint, false},
    {Command::Menu_Edit_Paste, &PointCommands::PastePoint, false},
    {Command::Menu_Edit_Error, &PointCommands::ErrorView, false},
    {Command::Menu_Edit_Edit, &PointCommands::EditPoint, false},
    {Command::Menu_Edit_FindAssFwd, &PointCommands::FindAssociationsFwd, true},
    {Command::Menu_Edit_FindAssRev, &PointCommands::FindAssociationsRev, true},
    {Command::Menu_PopUp_Copy, &PointCommands::CopyPoint, false},
    {Command::Menu_PopUp_Paste, &PointCommands::PastePoint, false},
    {Command::Menu_PopUp_Delete, &PointCommands::DeletePoint, false},
    {Command::Menu_PopUp_Error, &PointCommands::ErrorView, false},
    {Command::Menu_PopUp_Edit, &PointCommands::EditPoint, false},
    {Command::Menu_PopUp_FindAssFwd, &PointCommands::FindAssociationsFwd, false},
    {Command::Menu_PopUp_FindAssRev, &PointCommands::FindAssociationsRev, false},
};

}  // namespace

void Panel::ConnectWindowCommands() {
  On(Command::Menu_Zone, [this] { OpenPointWindow(pgmedit::kZonesTag); });
  for (int16_t tag = 1; tag <= pgmedit::kLastPointTag; ++tag)
    On(pgmedit::LoopItem(tag), [this, tag] { OpenPointWindow(tag); });
  for (const PointItem& item : kPointItems)
    On(item.command, [this, item] {
      windowCommands_->ForwardPointCommand(item.operation);
      if (item.resetsToolbar) ResetToolbar();
    });
  On(Command::Menu_Report, [this] {
    const pgmedit::WaitCursor wait;
    host_->Open(WindowId::Of(EditorWindow::frmPrint));
  });
  On(Command::Menu_CopyLoop, [this] { host_->Open(WindowId::Of(EditorWindow::frmCLoop)); });
  On(Command::Menu_HelpAbout, [this] { host_->Open(WindowId::Of(EditorWindow::frmHelpA)); });
  On(Command::Menu_Main_Compare, [this] { Menu_Main_Compare_Click(); });
  On(Command::Menu_Main_SaveAs_3_0, [this] { SaveAsVersion(3.0); });
  On(Command::Menu_Main_SaveAs_2_82, [this] { SaveAsVersion(2.82); });
  On(Command::Menu_Main_SaveAs_2_77, [this] { SaveAsVersion(2.77); });
}

void Panel::ShowPointMenu() {
  if (QMenu* popUp = MenuItem(Command::Menu_PopUp).menu()) popUp->exec(QCursor::pos());
}

void Panel::OpenPointWindow(int16_t tag) {
  const pgmedit::WaitCursor wait;
  windowCommands_->OpenPointWindow(tag);
}

void Panel::Menu_Main_Compare_Click() { OpenDialogFor(pgmedit::DialogMode::Compare); }

void Panel::SaveAsVersion(double version) {
  const pgmedit::WaitCursor wait;
  if (commands_.SaveAsVersion(version, NoteWriter())) ShowDatabasesClosed();
}
