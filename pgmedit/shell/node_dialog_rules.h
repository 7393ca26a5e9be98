#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/node_comparison.h"
#include "database/database_file_rules.h"
#include "engine/library_loader.h"
#include "session/comparison.h"
#include "session/node_list.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"

// The rules of the node and database dialog's commands: what the user entered is checked, the
// messages are given, the node data operations do the database work on the session's databases,
// and the main window's menus are left as the outcome asks. The dialog only passes the fields'
// texts and shows the outcome.
namespace pgmedit {

// The work a main-window command sets the dialog up for.
enum class DialogMode { DeleteNode, EditNode, NewNode, CopyNode, Compare };

// The copy and the comparison work on a pair of nodes: their frame names database B as well.
inline bool HasPairFrame(DialogMode mode) { return mode == DialogMode::CopyNode || mode == DialogMode::Compare; }

// The dialog's two node lists: Data1 of the open database (the node frame and the copy's or the
// comparison's source), Data2 of database B.
enum class NodeListOf { Data1, Data2 };

// The dialog as the main window's commands set it up: frame, fields, buttons, help context.
class NodeDialogView {
public:
  virtual ~NodeDialogView() = default;
  virtual void SetUp(DialogMode mode) = 0;
  // Closes the dialog for a command of the main window (Open, New Database, Exit).
  virtual void CloseForMainWindow() = 0;
};

// What closed the node and database dialog, and so who leaves the main window's menus.
enum class ClosedBy {
  ItsCommand,         // a command of the dialog, which left the menus for what comes next
  User,               // its title bar (or a pick that ends it): the Database menu comes back
  MainWindowCommand,  // Open or New Database or Exit, which sets the menus once it is done
};

// A number as typed into a field or chosen from a list: read from the start of the text and
// rounded half to even for storing. A range is met only when the value and its stored form both
// lie in it, so that no text stores as a number outside the range (0.4 is not node 1).
struct Entry {
  double value = 0;
  std::optional<int32_t> stored;

  static Entry Read(std::string_view text);
  bool Within(double lowest, double highest) const;
};

// A command either did its work (the dialog closes, or the edit starts) or the dialog stays open
// with what was entered, after a message or a cancelled confirmation.
enum class Outcome { Done, StaysOpen };
// The field a refused Create moves the focus to.
enum class Field { None, NewNodeNumber, NewSiteNumber };

struct CreateOutcome {
  Outcome outcome = Outcome::StaysOpen;
  Field focus = Field::None;
};

class NodeDialogRules {
public:
  // `menus` are the main window's: the dialog's commands switch them.
  NodeDialogRules(Session& session, MainMenuRules& menus, LibraryLoader& libraries, prolarch::ui::Services& ui)
      : session_(session),
        menus_(menus),
        ui_(ui),
        files_(session.Databases, session.Options, ui),
        comparison_(libraries, ui) {}

  // The open dialog for a database, as DatabaseFileRules::ChooseDatabase.
  std::string ChooseDatabase(const char* title, bool clearFirst) { return files_.ChooseDatabase(title, clearFirst); }
  // The node frame's and the copy source's database picked: a database without nodes gives the
  // Database menu back; a database taken shows the node items.
  PickResult PickMain(const std::string& path);
  // Database B of a copy or a comparison picked; one without nodes gives the Database menu back
  // (the dialog closes).
  PickResult PickDatabaseB(const std::string& path, DialogMode mode);
  // The path of a node list's database as chosen, and the list read afresh (without the scratch
  // node, which a live edit of another copy of the editor holds).
  const std::string& DatabasePath(NodeListOf list) const;
  std::vector<NodeListRow> NodeList(NodeListOf list);

  // Delete, Create and Copy change the nodes of a file only while they hold its edit lock: while
  // another copy of the editor edits a node of it they stay open, the user told which node is
  // being edited (TakeEditLock). The edit that Edit and Create lead to takes the lock itself
  // (EditLifecycleRules::Start).
  // Delete: a database open and node 1 to 255; the node goes with its diagnostics, unasked. Done
  // leaves the node menus, or the no-node menus when no node is left.
  Outcome Delete(std::string_view site, std::string_view node);
  // Edit: a database open and a node of it that is there; it becomes the current node.
  Outcome Edit(std::string_view site, std::string_view node);
  // Create: node 1 to 240, site 0 to 100; a node that is there is replaced after the user
  // agrees (its diagnostics stay). The new node becomes the current one.
  // Done leaves the node items shown and the Database menu hidden, for the edit that starts next.
  CreateOutcome Create(std::string_view site, std::string_view node);
  // Copy: both databases open, a source node that is there, destination node 1 to 240 (no node
  // can have a higher number) and site 0 to 100. A destination node that is there is replaced after the user agrees.
  Outcome Copy(std::string_view sourceSite, std::string_view sourceNode, std::string_view destSite,
               std::string_view destNode);
  // Compare: both databases open, nodes A and B 1 to 255 and in their databases; an empty site B
  // is site A's. Node A becomes node 1 and node B node 2 of a fresh work file (compare.TMP in the
  // per-user folder), where both are cleaned of trailing blanks and compared, so that the marks
  // never depend on whether a source could be written. The sources are cleaned too where they
  // can be; one box names a source that could not be. None (after one box) when the comparison
  // could not be made: nothing in the two databases is touched when a node is missing, a
  // database cannot be read or the work file cannot be made; a failed comparison may have given
  // database B up (HoldsDatabaseB). Node A stays apart from the node being edited.
  std::optional<Comparison> Compare(std::string_view siteA, std::string_view nodeA, std::string_view siteB,
                                    std::string_view nodeB);
  // The destination fields as typed: the copy's destination (DestNetwork, DestNode) follows every
  // change.
  void SetDestination(std::string_view site, std::string_view node);
  bool HoldsDatabaseB() const { return session_.Databases.OtherDb.IsOpen(); }

  // Cancel in the node frame, or an edit that could not start: the menus of the open database as
  // its node list now stands.
  void RestoreNodeMenus();
  // The dialog closed. With the copy's or the comparison's frame up (its work done or not),
  // database B is given up and, after the dialog's own command, the Database menu comes back.
  // Closed by the user while a database is open, the Database menu and the node buttons come
  // back.
  void Closed(bool pairFrameOpen, ClosedBy by);

private:
  // A fresh comparison work file, open; none after a message when it cannot be made.
  std::optional<prolarch::dao::Database> MakeCompareWorkFile(const std::string& path);
  // The compared node is in its database; else one box names it (or the database that cannot be
  // read) and says the nodes were not compared.
  bool InItsDatabase(prolarch::dao::Database& db, const ComparedNode& side, const char* name);
  // Cleans both nodes in their own databases; the sources that could not be cleaned, with why.
  std::vector<std::string> CleanSources(const ComparedNode& a, const ComparedNode& b);
  // The file's edit lock for a change of its nodes (TakeEditLock); none, after the user was told
  // why, while another copy of the editor holds it or when it cannot be taken.
  std::optional<prolarch::dao::EditLock> LockFor(prolarch::dao::Database& db, const std::string& refused);
  // The node's system row is there; a database error is shown and counts as no.
  bool Exists(DatabaseSlot& slot, const NodeRef& node, const char* label);
  void Incomplete(const char* text);
  // The user agrees to lose the data of a node that is there.
  bool Confirmed(const std::string& text);

  Session& session_;
  MainMenuRules& menus_;
  prolarch::ui::Services& ui_;
  DatabaseFileRules files_;
  NodeComparison comparison_;
  NodeRef dest_;  // the copy's destination
};

}  // namespace pgmedit
