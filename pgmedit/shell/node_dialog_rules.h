#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/node_comparison.h"
#include "engine/library_loader.h"
#include "session/comparison.h"
#include "session/session.h"

// The rules of the node and database dialog's commands: what the user entered is checked, the
// messages are given, and the node data operations do the database work on the session's
// databases. The dialog only passes the fields' texts and acts on the outcome.
namespace pgmedit {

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
  NodeDialogRules(Session& session, LibraryLoader& libraries, prolarch::ui::Services& ui)
      : session_(session), ui_(ui), comparison_(libraries, ui) {}

  // Delete: a database open and node 1 to 255; the node goes with its diagnostics, unasked.
  Outcome Delete(std::string_view site, std::string_view node);
  // Edit: a database open and a node of it that is there; it becomes the current node.
  Outcome Edit(std::string_view site, std::string_view node);
  // Create: node 1 to 240, site 0 to 100; a node that is there is replaced after the user
  // agrees (its diagnostics stay). The new node becomes the current one.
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
  // database cannot be read or the work file cannot be made.
  std::optional<Comparison> Compare(std::string_view siteA, std::string_view nodeA, std::string_view siteB,
                                    std::string_view nodeB);
  // The destination fields as typed: DestNode and DestNetwork follow every change.
  void SetDestination(std::string_view site, std::string_view node);

private:
  // A fresh comparison work file, open; none after a message when it cannot be made.
  std::optional<prolarch::dao::Database> MakeCompareWorkFile(const std::string& path);
  // The compared node is in its database; else one box names it (or the database that cannot be
  // read) and says the nodes were not compared.
  bool InItsDatabase(prolarch::dao::Database& db, const ComparedNode& side, const char* name);
  // Cleans both nodes in their own databases; the sources that could not be cleaned, with why.
  std::vector<std::string> CleanSources(const ComparedNode& a, const ComparedNode& b);
  // The node's system row is there; a database error is shown and counts as no.
  bool Exists(DatabaseSlot& slot, const NodeRef& node, const char* label);
  void Incomplete(const char* text);
  // The user agrees to lose the data of a node that is there.
  bool Confirmed(const std::string& text);

  Session& session_;
  prolarch::ui::Services& ui_;
  NodeComparison comparison_;
};

}  // namespace pgmedit
