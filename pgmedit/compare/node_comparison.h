#pragma once
#include <cstdint>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "engine/library_loader.h"

// The steps of the comparison of two nodes: the clean-up of a node's texts, and the walk that pairs
// the points of node A (node 1 of the work file) with those of node B (node 2) by address and
// marks in "CompareDiff" every point without a partner or with a differing setting.
namespace pgmedit {

// How the field comparison of a pair ended.
enum class PairOutcome {
  MovedOn,  // compared, marked when different, both lists on their next rows
  Failed,   // shown to the user; the lists may still stand on the pair
};

class NodeComparison {
public:
  NodeComparison(LibraryLoader& libraries, prolarch::ui::Services& ui) : libraries_(libraries), ui_(ui) {}

  // Pairs the points of nodes 1 and 2 of the work file by loop, type and device number in one
  // pass over both ordered lists, after setting every point's "CompareDiff" to 0; a point without
  // a partner gets 1, and each pair goes to FurtherCompare. A failure is shown and ends the walk;
  // the marks saved before stay.
  void CompareDeviceForReports(prolarch::dao::Database& workFile);
  // Compares a pair's nine settings (a zone's first four are not compared); at the first
  // difference both rows get "CompareDiff" 1. Moves both lists on one row.
  PairOutcome FurtherCompare(prolarch::dao::Recordset& rsNode1, prolarch::dao::Recordset& rsNode2);

private:
  // "The following error occurred in <procedure>: " and the description, OK only.
  void ShowFailure(const char* procedure, const std::string& description);
  // The pass over both lists; a failure raises, a failed pair ends it quietly (already shown).
  void Walk(prolarch::dao::Database& workFile);
  // The utility library's comparisons (of copies: it trims the texts it is given): true when the
  // two count as equal. A library that cannot be loaded raises std::runtime_error with the
  // loader's reason.
  bool NumbersEqual(int32_t a, int32_t b);
  bool StringsEqual(std::string a, std::string b);

  LibraryLoader& libraries_;
  prolarch::ui::Services& ui_;
};

// Sets the current row's "CompareDiff" to 1 and saves it: a point without a partner, or one of a
// pair that differs.
void MarkDifferent(prolarch::dao::Recordset& list);

// Removes the trailing blanks from the node's CBE, CCBE and device labels, its job name and its
// annunciator labels, and a CBE's blanks before its closing ")". One transaction: on a failure
// (a DaoError) the node stays as it was. Cleaning a cleaned node changes no text.
void StripTrailSpaces(prolarch::dao::Database& db, int16_t site, int16_t node);

// A CBE as stored after the clean-up: without trailing blanks, and, when it then ends in ")",
// without the blanks before that ")".
std::string TrimmedCbe(std::string_view cbe);
// The text without its trailing blanks (the character 32 only).
std::string WithoutTrailingBlanks(std::string_view text);

}  // namespace pgmedit
