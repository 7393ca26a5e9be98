// The menu tree of the main window and the operations that switch it between the states of the
// work: no database, a database without a usable node, a database with nodes, the node dialog
// up, a node being edited.
#include <string>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "session/install_detection.h"
#include "shell/module_state.h"
#include "shell/panel.h"
#include "shell/ribbon_button.h"

namespace {

struct ItemState {
  bool shown = true;
  bool enabled = true;
};
constexpr ItemState kHidden{false, true};
constexpr ItemState kDisabled{true, false};

// A menu of the menu bar, or a submenu; the action that shows it carries its name too, so that
// menus and items are found and switched alike.
template <typename Owner>
QMenu* AddMenu(Owner* into, QWidget* parent, const char* name, const char* caption, ItemState state = {}) {
  auto* menu = new QMenu(QString::fromLatin1(caption), parent);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setVisible(state.shown);
  into->addMenu(menu);
  return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption, ItemState state = {}) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  item->setObjectName(QString::fromLatin1(name));
  item->setVisible(state.shown);
  item->setEnabled(state.enabled);
  return item;
}

QAction* AddSeparator(QMenu* menu, const char* name, ItemState state = {}) {
  QAction* line = menu->addSeparator();
  line->setObjectName(QString::fromLatin1(name));
  line->setVisible(state.shown);
  return line;
}

}  // namespace

void Panel::BuildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* database = AddMenu(bar, this, "Menu_Main_Node", "&Database");
  AddItem(database, "Menu_Main_Edit", "&Edit Node", kHidden);
  AddItem(database, "Menu_Main_Compare", "Co&mpare", kHidden);
  AddItem(database, "Menu_Main_New", "&New Node", kHidden);
  AddItem(database, "Menu_Main_Copy", "&Copy Node", kHidden);
  AddItem(database, "Menu_Main_Delete", "&Delete Node", kHidden);
  AddSeparator(database, "Menu_Seperator", kHidden);
  AddItem(database, "Menu_Main_OpenDB", "Open Databa&se");
  AddItem(database, "Menu_Main_NewDB", "New Data&base");
  QMenu* saveAs = AddMenu(database, this, "Menu_Main_SaveAs", "Save Database As ...", kHidden);
  AddItem(saveAs, "Menu_Main_SaveAs_Latest", "Latest Version");
  AddItem(saveAs, "Menu_Main_SaveAs_3_0", "3.0 Version");
  AddItem(saveAs, "Menu_Main_SaveAs_2_82", "2.82 Version");
  AddItem(saveAs, "Menu_Main_SaveAs_2_77", "2.77 Version");
  AddSeparator(database, "Menu_Seperator1");
  AddItem(database, "Menu_Main_XlDr", "Up/DownLoad (3.1)", kHidden);
  AddItem(database, "Menu_Main_Pre3_0XlDr", "Up/DownLoad (2.77)", kHidden);
  AddSeparator(database, "Menu_Seperator3");
  AddItem(database, "Menu_Main_Exit", "E&xit");

  // The point windows' context menu: in the menu bar only to own its items, never shown there.
  QMenu* popUp = AddMenu(bar, this, "Menu_PopUp", "PopUp", kHidden);
  AddItem(popUp, "Menu_PopUp_Copy", "Copy", kDisabled);
  AddItem(popUp, "Menu_PopUp_Paste", "Paste", kDisabled);
  AddItem(popUp, "Menu_PopUp_Delete", "Delete");
  AddItem(popUp, "Menu_PopUp_Error", "View Errors", kDisabled);
  AddItem(popUp, "Menu_PopUp_Edit", "Edit_Point", kDisabled);
  AddItem(popUp, "Menu_PopUp_FindAssFwd", "Find Forward Associations", kDisabled);
  AddItem(popUp, "Menu_PopUp_FindAssRev", "Find Reverse Associations", kDisabled);

  QMenu* edit = AddMenu(bar, this, "Menu_edit", "&Edit", kHidden);
  AddItem(edit, "Menu_Edit_Copy", "Copy", kDisabled);
  AddItem(edit, "Menu_Edit_Paste", "Paste", kDisabled);
  AddItem(edit, "Menu_Edit_Error", "View Errors", kDisabled);
  AddItem(edit, "Menu_Edit_Edit", "Edit Point", kDisabled);
  AddItem(edit, "Menu_Edit_FindAssFwd", "Find Forward Associations", kDisabled);
  AddItem(edit, "Menu_Edit_FindAssRev", "Find Reverse Associations", kDisabled);
  AddSeparator(edit, "Menu_Seperator2");
  AddItem(edit, "Menu_Exit_Edit", "E&xit Edit");

  QMenu* tools = AddMenu(bar, this, "Menu_Tools", "&Tools", kHidden);
  AddItem(tools, "Menu_Check", "Program Check");
  AddItem(tools, "Menu_Report", "Report Designer");
  AddItem(tools, "Menu_CopyLoop", "Copy Loop");

  QMenu* view = AddMenu(bar, this, "Menu_View", "&View", kHidden);
  AddItem(view, "Menu_System", "&System ", kDisabled);
  AddItem(view, "Menu_Zone", "&Zone ");
  for (int index = 1; index <= 20; ++index) {
    const bool detectors = index <= 10;
    const int loop = detectors ? index : index - 10;
    const std::string name = "Menu_Device_" + std::to_string(index);
    const std::string caption = "Loop " + std::to_string(loop) + (detectors ? " Detectors" : " Modules");
    AddItem(view, name.c_str(), caption.c_str(), kHidden);
  }

  QMenu* help = AddMenu(bar, this, "Menu_Help", "&Help");
  AddItem(help, "Menu_HelpContents", "&Contents         F1");
  AddItem(help, "Menu_HelpAbout", "&About Prolarch");
}

void Panel::ConnectCommands() {
  connect(MenuItem("Menu_Main_XlDr"), &QAction::triggered, this, [this] { Menu_Main_XlDr_Click(); });
  connect(MenuItem("Menu_Main_Pre3_0XlDr"), &QAction::triggered, this, [this] { Menu_Main_Pre3_0XlDr_Click(); });
  connect(MenuItem("Menu_Main_Exit"), &QAction::triggered, this, [this] { Menu_Main_Exit_Click(); });
  connect(MenuItem("Menu_HelpContents"), &QAction::triggered, this, [this] { Menu_HelpContents_Click(); });
  ConnectDatabaseCommands();
}

QAction* Panel::MenuItem(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void Panel::ShowItem(const char* name, bool shown) { MenuItem(name)->setVisible(shown); }

void Panel::EnableButtons(int first, int last, bool enabled) {
  for (int index = first; index <= last; ++index) ribTools(index)->setEnabled(enabled);
}

void Panel::EnableInstalledReleaseButtons() {
  if (pgmedit::XldrInstalledIn(pgmedit::Module().XLDR3_0Path)) ribTools(2)->setEnabled(true);
  if (pgmedit::XldrInstalledIn(pgmedit::Module().XLDRPath)) ribTools(3)->setEnabled(true);
}

bool Panel::ViewMenuShown() const { return MenuItem("Menu_View")->isVisible(); }

void Panel::NoDatabaseMenu() {
  ShowItem("Menu_Main_Node", true);
  for (const char* name : {"Menu_Main_Edit", "Menu_Main_Compare", "Menu_Main_Copy", "Menu_Main_Delete",
                           "Menu_Main_New", "Menu_Main_SaveAs"})
    ShowItem(name, false);
  EnableButtons(4, 9, false);
}

void Panel::NoNodeMenu() {
  ShowItem("Menu_Main_Node", true);
  for (const char* name : {"Menu_Main_Edit", "Menu_Main_Compare", "Menu_Main_Copy", "Menu_Main_Delete"})
    ShowItem(name, false);
  ShowItem("Menu_Main_New", true);
  ShowItem("Menu_Main_SaveAs", true);
  EnableButtons(2, 9, false);
  ribTools(6)->setEnabled(true);
  EnableButtons(0, 1, true);
}

void Panel::AddNodeMenu() {
  for (const char* name : {"Menu_Main_Node", "Menu_Main_Edit", "Menu_Main_Compare", "Menu_Main_Copy",
                           "Menu_Main_Delete", "Menu_Main_New", "Menu_Main_SaveAs"})
    ShowItem(name, true);
  EnableButtons(4, 8, true);
  EnableInstalledReleaseButtons();
}

void Panel::MenuResetNoDB() {
  for (const char* name : {"Menu_Main_Edit", "Menu_Main_Compare", "Menu_Main_New", "Menu_Main_Copy",
                           "Menu_Main_Delete"})
    ShowItem(name, false);
}

void Panel::HideMainNodeToolButtons() { EnableButtons(0, 8, false); }

void Panel::ShowMainNodeToolButtons() {
  EnableButtons(0, 1, true);
  EnableButtons(4, 8, true);
  EnableInstalledReleaseButtons();
}

void Panel::ResetDeviceMenus() {
  for (int index = 1; index <= 20; ++index) {
    QAction* item = MenuItem(("Menu_Device_" + std::to_string(index)).c_str());
    item->setVisible(false);
    item->setEnabled(false);
  }
}
