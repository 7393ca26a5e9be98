#pragma once
#include <functional>
#include <optional>
#include <string>

#include <prolarch/platform/ui.h>

#include "database/database_file_rules.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"
#include "shell/node_dialog_rules.h"

// The main window's commands on databases without their widgets: the file work, the databases
// held, the menus each command leaves, and what the main window shows next. The main window runs
// a command, then shows the outcome: the caption, the node and database dialog set up for a mode,
// the databases closed.
namespace pgmedit {

// The node and database dialog as the main window's commands see it.
class NodeDialogControl {
public:
  virtual ~NodeDialogControl() = default;
  // Closes the dialog as its title bar would; false when it was not open.
  virtual bool CloseDialog() = 0;
};

// What the caption shows of the database just opened or made.
enum class CaptionShows { Path, PathAndVersion };

// What the main window shows after Open or New Database.
struct DatabaseShown {
  std::optional<CaptionShows> caption;  // none: the caption stays as it was
  std::optional<DialogMode> dialog;     // the node and database dialog, set up for the next command
};

// The upload/download program's two releases.
enum class Release { Current, BeforeVersion3 };

class MainCommandRules {
public:
  MainCommandRules(Session& session, prolarch::ui::Services& ui) : session_(session), ui_(ui), menus_(session.Shell) {}

  // The menu and toolbar states, which the commands leave for the main window to draw.
  MainMenuRules& Menus() { return menus_; }
  const MainMenuRules& Menus() const { return menus_; }

  // Start-up: the releases of the upload/download program found in their install folders.
  void Start();
  // The Database menu's node commands before the dialog is set up for them: the Database menu
  // hidden while the dialog is up, the database and node buttons off for the node frame's
  // commands, and Edit Node remembered as the edit command chosen last.
  void NodeCommandChosen(DialogMode mode);
  // Database > Open Database: the chosen file opened (converted or updated), the dialog closed;
  // its menus, and the New Node command for an empty file.
  DatabaseShown OpenDatabase(DatabaseFlowWindow& window, NodeDialogControl& dialog);
  // Database > New Database: a copy of the template made and opened, the dialog closed; the New
  // Node command follows.
  DatabaseShown NewDatabase(DatabaseFlowWindow& window, NodeDialogControl& dialog);
  // Exit: with the databases closed, the compaction of the user's files; the dialog closed.
  void Exit(DatabaseFlowWindow& window, NodeDialogControl& dialog);

  // The open database and database B closed; the caption names no database. The main window
  // closes the windows that read them.
  void CloseDatabases();
  // Save As the latest release: the remembered original version cleared, the databases closed.
  void SaveAsLatest();
  // Save As an older release; true when the file was saved and the databases are closed.
  [[nodiscard]] bool SaveAsVersion(double version, std::function<void(const std::string&)> setNote);
  // The upload/download program started, with the databases closed (by the main window first, so
  // that the program can open the same file).
  void StartUploadDownload(Release release);

  // The caption from the open database, with the schema version and with the edited node as asked.
  const std::string& Caption(bool showVersion, bool showSiteAndNode);

private:
  // After the file work of Open, New and Exit: the dialog closed as its title bar would, or, when
  // it was not open, the menus that closing it gives back.
  void CloseDialog(NodeDialogControl& dialog);
  void NoDatabase();

  Session& session_;
  prolarch::ui::Services& ui_;
  MainMenuRules menus_;
};

}  // namespace pgmedit
