#pragma once
#include <functional>
#include <optional>
#include <string>

#include <prolarch/platform/ui.h>

#include "database/database_file_rules.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"
#include "shell/main_window_flow.h"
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
  // Closes the dialog, when it is open, for a command of the main window: the command leaves the
  // menus, not the dialog.
  virtual void CloseDialog() = 0;
};

// What the caption shows after a command: the database just opened or made, or the program's
// name alone when none is open.
enum class CaptionShows { Path, PathAndVersion, ProgramName };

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
  // Each Database command starts with an empty status line: what earlier file work wrote there
  // ("Database Update Complete.") is not about the command the user chose next.

  // The Database menu's node commands before the dialog is set up for them (DialogUpFor).
  void NodeCommandChosen(DialogMode mode, const StatusLine& setNote);
  // Database > Open Database: the chosen file opened (converted or updated), the dialog closed;
  // then, once, the menus of what is open, and the New Node command for an empty file.
  DatabaseShown OpenDatabase(const StatusLine& setNote, NodeDialogControl& dialog);
  // Database > New Database: a copy of the template made and opened, the dialog closed; the New
  // Node command follows. A database not made leaves the menus of what is open.
  DatabaseShown NewDatabase(const StatusLine& setNote, NodeDialogControl& dialog);
  // Exit: with the databases closed, the compaction of the user's files; the dialog closed.
  void Exit(const StatusLine& setNote, NodeDialogControl& dialog);

  // The open database and database B closed; the caption names no database. The main window
  // closes the windows that read them.
  void CloseDatabases();
  // Save As the latest release: the remembered original version cleared, the databases closed.
  void SaveAsLatest();
  // Save As an older release; true when the file was saved and the databases are closed.
  [[nodiscard]] bool SaveAsVersion(double version, StatusLine setNote);
  // The upload/download program started, with the databases closed (by the main window first, so
  // that the program can open the same file).
  void StartUploadDownload(Release release);

  // The caption from the open database, with the schema version and with the edited node as asked.
  const std::string& Caption(bool showVersion, bool showSiteAndNode);

private:
  // The Database menu hidden while the dialog is up, the database and node buttons off for the
  // node frame's commands, and Edit Node remembered as the edit command chosen last.
  void DialogUpFor(DialogMode mode);
  // The menus the flow of Open or New Database left, set once its dialog has closed: those of the
  // database opened or given up, else those of the open database as it now stands.
  void ShowMenusLeft(const MainWindowFlow& flow, DatabaseFileRules& files);
  void NoDatabase();

  Session& session_;
  prolarch::ui::Services& ui_;
  MainMenuRules menus_;
};

}  // namespace pgmedit
