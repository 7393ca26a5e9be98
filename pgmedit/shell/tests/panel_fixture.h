#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <prolarch/platform/scripted_ui.h>

#include "engine/library_loader.h"
#include "shell/menu.h"
#include "shell/panel.h"

using pgmedit::Command;

// A main window on the offscreen platform with a scripted user, its own settings store and a
// fresh session, its windows registered with the host as main.cpp registers them.
class PanelTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes "InstallPath" under `key`: a folder holding a program file of `programBytes` bytes,
  // or, with a negative count, a folder without one. Gives the folder.
  std::string Install(const char* key, int programBytes);
  // A new main window, loaded as at start-up.
  Panel& Start();
  // The node and database dialog when it is open, else null; opened first; closed.
  Menu* Dialog();
  Menu& OpenDialog();
  void CloseDialog();

  std::vector<std::string> ShownMenus() const;          // in menu-bar order
  std::vector<std::string> ShownDatabaseItems() const;  // in menu order
  std::vector<int> EnabledButtons() const;
  // Chooses the menu item as the user does: its command runs, then the main window draws the menus.
  void Trigger(pgmedit::Command item);
  bool Shown(pgmedit::Command item) const;
  bool Enabled(pgmedit::Command item) const;
  // Opens a stand-in for a window of another subsystem through the main window's host; gives
  // the child window that frames it.
  QWidget* OpenStandIn(const pgmedit::WindowId& id);

  QTemporaryDir folder_;
  prolarch::ui::ScriptedUi script_;
  std::unique_ptr<prolarch::ui::ScopedServices> scope_;
  pgmedit::Session session_;
  pgmedit::LibraryLoader libraries_{script_, PROLARCH_LIBRARY_FOLDER};
  std::unique_ptr<Panel> panel_;
  int installs_ = 0;
};
