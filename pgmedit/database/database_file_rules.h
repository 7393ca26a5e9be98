#pragma once
#include <string>
#include <vector>

#include <prolarch/platform/ui.h>

#include "database/database_open.h"
#include "session/node_list.h"
#include "session/session.h"

// The database files of the editor: choosing, opening and holding a file against the template,
// converting or updating it, recovering an unfinished edit in it, new databases from the
// template and compaction. A chosen file is opened and checked on its own first; only a file that
// passes takes the place of the open database, so a refusal or a failure leaves the editor with
// what it had open before. A user's file is only ever replaced whole.
namespace pgmedit {

// Database > Open Database: what became of the chosen file, and so what the main window shows
// next.
enum class OpenResult {
  OpenedWithNodes,     // the node menus
  OpenedWithoutNodes,  // no nodes, but diagnostics data of one: the no-node menus
  OpenedEmpty,         // neither nodes nor diagnostics data: the New Node command, for the first node
  NothingChosen,  // nothing chosen, no file at the path, or the user declined what opening it does
  Refused,        // refused or failed; a database open before stays open
};

// A database picked in the node and database dialog: the open database of the node frame and
// the copy's source, or database B of a copy or a comparison.
enum class PickResult {
  Taken,
  NothingChosen,  // nothing chosen, or the user declined what taking it does
  Missing,   // no file at the path
  Refused,   // not current, not a database, locked, or failed; told to the user
  Unusable,  // the version check found it unusable and said so
  NoNodes,   // a database without nodes, after telling the user; nothing taken
};

// Database > New Database.
enum class NewResult {
  Created,        // the new file is the open database
  NothingChosen,  // the user cancelled the Save dialog
  NotCreated,     // told to the user; no file was touched, the open database stays
};

// The menus that the flow leaves the main window with.
enum class DatabaseMenus {
  NoDatabase,     // a database taken could not be read and was given up
  WithoutNodes,   // a database opened for editing without nodes
  WithNodes,      // a database opened for editing with nodes
  DatabaseMenu,   // the Database menu shown again (hidden while the dialog was up)
};

// What the flow asks of the main window, at the points where the user sees it change before
// being told more.
class DatabaseFlowWindow {
public:
  virtual ~DatabaseFlowWindow() = default;
  // The status line (conversion and compaction progress).
  virtual void SetNote(const std::string& text) = 0;
  // The menus set; the main window draws them once the command is done.
  virtual void ShowMenus(DatabaseMenus menus) = 0;
};

class DatabaseFileRules {
public:
  DatabaseFileRules(OpenDatabases& databases, const SessionOptions& options, prolarch::ui::Services& ui)
      : databases_(databases), options_(options), ui_(ui) {}

  // The Open dialog for a database, starting at the name chosen last, or at none when
  // `clearFirst`. Empty when nothing was chosen.
  std::string ChooseDatabase(const char* title, bool clearFirst);

  // Database > Open Database on a chosen path: a current file is taken as it is, an old-schema
  // file converted, one of another revision updated and one whose tables are not the template's
  // rebuilt (each replacing the chosen file, unless the user declines) and opened again. The file
  // taken becomes MainDb with its remembered original version; the window shows its menus, then
  // fire-alarm tracking is cleared and an unfinished edit recovered (a live edit's backup, another
  // copy of the editor holding the file's edit lock, is left alone and the user told which node is
  // being edited: RecoverUnfinishedEdit).
  [[nodiscard]] OpenResult OpenForEditing(const std::string& path, DatabaseFlowWindow& window);
  // Database > Open Database: the Open dialog, then OpenForEditing on the file chosen.
  [[nodiscard]] OpenResult OpenChosenForEditing(DatabaseFlowWindow& window) {
    return OpenForEditing(ChooseDatabase("Select Database", false), window);
  }

  // The node frame's and the copy source's database: only a current file with nodes is taken as
  // MainDb, an unfinished edit in it recovered.
  PickResult PickMain(const std::string& path);
  // A copy's destination: a current file held exclusively as OtherDb, never the open database's
  // own file, nor a file of which another copy of the editor edits a node (the user is told which).
  // Any destination held before is given up first, whatever becomes of the choice.
  PickResult PickCopyDestination(const std::string& path);
  // Database B of a comparison: a current file with nodes, held shared as OtherDb (it may be the
  // open database's file). Any database B held before is given up first.
  PickResult PickComparison(const std::string& path);

  // The node list of a slot's database; empty when none is open, or after showing a failure
  // under `label`.
  std::vector<NodeListRow> NodeList(DatabaseSlot& slot, const char* label);

  // Database > New Database: the Save dialog, then a copy of the template over the chosen file,
  // which becomes MainDb. A file that the editor holds open, or a missing template, makes none.
  NewResult CreateDatabase(DatabaseFlowWindow& window);

  // The compaction at the end of the program: asks for one database after another until the
  // user says no or chooses none. The databases must be closed first.
  void CompactDatabases(DatabaseFlowWindow& window);
  // Compacts one file in place, reporting in the status line and in message boxes.
  void Compact(const std::string& path, DatabaseFlowWindow& window);

private:
  // A copy of the template over `path`; false after telling the user why none was made.
  bool CopyTemplateTo(const std::string& path, DatabaseFlowWindow& window);
  // Opens and checks a chosen file; refuses one that is not current.
  PickResult TakeOtherDb(const std::string& path, prolarch::dao::OpenMode mode, const char* label);
  // A file to be opened for editing whose tables are not the template's: true when it may be
  // rebuilt as the template's, false after refusing it when it cannot be written.
  bool MayBeRebuilt(const CheckedDatabase& chosen);
  // A file that the node and database dialog takes only as it is: true when it is current with the
  // template's tables, else false after telling the user why not, naming the file.
  bool TakenAsItIs(const CheckedDatabase& chosen);
  void Say(const std::string& text);

  OpenDatabases& databases_;
  const SessionOptions& options_;
  prolarch::ui::Services& ui_;
  std::string fileName_;  // the name the file dialogs start at
};

}  // namespace pgmedit
