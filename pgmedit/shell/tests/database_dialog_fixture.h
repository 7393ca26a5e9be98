#pragma once
#include <string>
#include <vector>

#include <prolarch/platform/scripted_ui.h>

#include "database/database_file_rules.h"

#include "panel_fixture.h"

// The main window with the node and database dialog, on fixture databases in the test's folder.
class DatabaseDialogTest : public PanelTest {
protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const char* name) const;
  std::vector<prolarch::ui::Call> Messages() const;
  std::vector<std::string> MessageTexts() const;
  // Database > Open Database's flow on `path`, without the main window's caption and menus.
  pgmedit::OpenResult Pick(const std::string& path);
  // Database > Open Database as the user runs it, picking the fixture database "nodes.mdb".
  void OpenFixtureDatabase();
};
