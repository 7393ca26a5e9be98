// The menu tree of the main window and the operations that switch it between the states of the
// work: no database, a database without a usable node, a database with nodes, the node dialog
// up, a node being edited.
#include <map>
#include <string>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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
// Names an item, sets its design state and files it under its name.
QAction* Design(std::map<std::string, QAction*>& items, QAction* item, const char* name, ItemState state) {
  item->setObjectName(QString::fromLatin1(name));
  item->setVisible(state.shown);
  item->setEnabled(state.enabled);
  items[name] = item;
  return item;
}

}  // namespace

void Panel::BuildMenus() {
  QMenuBar* bar = menuBar();
  // A menu of the menu bar, or a submenu; the action that shows it carries its name, so that menus
  // and items are switched alike.
  const auto AddMenu = [this](auto* into, QWidget* parent, const char* name, const char* caption,
                              ItemState state = {}) {
    auto* menu = new QMenu(QString::fromLatin1(caption), parent);
    menu->setObjectName(QString::fromLatin1(name));
    into->addMenu(menu);
    Design(items_, menu->menuAction(), name, state);
    return menu;
  };
  const auto AddItem = [this](QMenu* menu, const char* name, const char* caption, ItemState state = {}) {
    return Design(items_, menu->addAction(QString::fromLatin1(caption)), name, state);
  };
  const auto AddSeparator = [this](QMenu* menu, const char* name, ItemState state = {}) {
    return Design(items_, menu->addSeparator(), name, state);
  };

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
  connect(MenuItem("Menu_Check"), &QAction::triggered, this, [this] { Menu_Check_Click(); });
  ConnectDatabaseCommands();
  ConnectWindowCommands();
}

QAction* Panel::MenuItem(const std::string& name) const {
  const auto found = items_.find(name);
  return found == items_.end() ? nullptr : found->second;
}

void Panel::DrawMenus() {
  const pgmedit::MenuView view = menus_.View(*host_);
  for (const auto& [name, shown] : view.shown) MenuItem(name)->setVisible(shown);
  for (const auto& [name, enabled] : view.enabled) MenuItem(name)->setEnabled(enabled);
  for (int index = 0; index < kToolbarButtons; ++index) ribTools(index)->setEnabled(view.buttons[static_cast<size_t>(index)]);
}

void Panel::NoDatabaseMenu() {
  menus_.NoDatabaseMenu();
  DrawMenus();
}

void Panel::NoNodeMenu() {
  menus_.NoNodeMenu();
  DrawMenus();
}

void Panel::AddNodeMenu() {
  menus_.AddNodeMenu();
  DrawMenus();
}

void Panel::MenuResetNoDB() {
  menus_.MenuResetNoDB();
  DrawMenus();
}

void Panel::HideMainNodeToolButtons() {
  menus_.HideMainNodeToolButtons();
  DrawMenus();
}

void Panel::ShowMainNodeToolButtons() {
  menus_.ShowMainNodeToolButtons();
  DrawMenus();
}

void Panel::ResetDeviceMenus() {
  menus_.ResetDeviceMenus();
  DrawMenus();
}
