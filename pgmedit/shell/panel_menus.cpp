// The menu tree of the main window, built from the command table, and the one place that draws
// it: whenever the menu rules change the state (the commands, a point window's row, an installed
// loop, the node dialog's commands) and whenever a window opens or closes.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/command_table.h"
#include "shell/panel.h"
#include "shell/ribbon_button.h"

using pgmedit::Command;
using pgmedit::CommandEntry;
using pgmedit::EntryKind;

void Panel::BuildMenus() {
  const std::array<pgmedit::ItemState, pgmedit::kCommandCount> design = pgmedit::DesignItemStates();
  std::array<QMenu*, pgmedit::kCommandCount> menus{};
  for (const CommandEntry& entry : pgmedit::CommandTable()) {
    const size_t index = pgmedit::IndexOf(entry.command);
    QMenu* into = entry.menu ? menus[pgmedit::IndexOf(*entry.menu)] : nullptr;
    QAction* action = nullptr;
    switch (entry.kind) {
      case EntryKind::Menu: {
        // The action that shows a menu carries its name, so that menus and items are switched alike.
        auto* menu = new QMenu(QString::fromLatin1(entry.caption), this);
        menu->setObjectName(QString::fromLatin1(entry.name));
        action = into ? into->addMenu(menu) : menuBar()->addMenu(menu);
        menus[index] = menu;
        break;
      }
      case EntryKind::Item:
        action = into->addAction(QString::fromLatin1(entry.caption));
        connect(action, &QAction::triggered, this, [this, command = entry.command] { Run(command); });
        break;
      case EntryKind::Separator:
        action = into->addSeparator();
        break;
    }
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setVisible(design[index].shown);
    action->setEnabled(design[index].enabled);
    items_[index] = action;
  }
}

void Panel::ConnectCommands() {
  On(Command::Menu_Main_XlDr, [this] { Menu_Main_XlDr_Click(); });
  On(Command::Menu_Main_Pre3_0XlDr, [this] { Menu_Main_Pre3_0XlDr_Click(); });
  On(Command::Menu_Main_Exit, [this] { Menu_Main_Exit_Click(); });
  On(Command::Menu_HelpContents, [this] { Menu_HelpContents_Click(); });
  On(Command::Menu_Check, [this] { Menu_Check_Click(); });
  ConnectDatabaseCommands();
  ConnectWindowCommands();
  // Every item of the table runs a command: an item without its handler is a fault of this window.
  for (const CommandEntry& entry : pgmedit::CommandTable())
    if (entry.kind == EntryKind::Item && !handlers_[pgmedit::IndexOf(entry.command)])
      qFatal("The menu item %s has no handler.", entry.name);
}

void Panel::On(Command command, std::function<void()> handler) { handlers_[pgmedit::IndexOf(command)] = std::move(handler); }

void Panel::Run(Command command) { handlers_[pgmedit::IndexOf(command)](); }

void Panel::DrawMenus() {
  const pgmedit::MenuView view = commands_.Menus().View(*host_);
  for (size_t index = 0; index < pgmedit::kCommandCount; ++index) {
    items_[index]->setVisible(view.items[index].shown);
    items_[index]->setEnabled(view.items[index].enabled);
  }
  for (int index = 0; index < kToolbarButtons; ++index) ribTools(index)->setEnabled(view.buttons[static_cast<size_t>(index)]);
}
