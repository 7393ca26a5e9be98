#pragma once
#include <array>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>

#include "diagnostics/diagnostics_rules.h"

// Diagnostics of two nodes of network 0: node 1 complete (a main row and rows in the nine lists),
// node 12 with rows in the nine lists but no main row.
namespace diagnostics_fixture {

void AddDiagnostics(prolarch::dao::Database& db);

// What node 1 and node 12 show: the 25 counters and the nine lists' lines, in tab order.
using Counters = std::array<std::string, pgmedit::diagnostics::kCounters>;
using Lists = std::array<std::vector<std::string>, pgmedit::diagnostics::kDiagnosticLists>;
Counters NodeOneCounters();
Lists NodeOneLists();
Lists NodeTwelveLists();

// The view as the rules leave it.
class RecordingView final : public pgmedit::diagnostics::DiagnosticsView {
public:
  void ShowCounter(int index, const std::string& text) override { counters[index] = text; }
  void ClearList(pgmedit::diagnostics::DiagnosticList list) override { lists[static_cast<size_t>(list)].clear(); }
  void AddListLine(pgmedit::diagnostics::DiagnosticList list, const std::string& line) override {
    lists[static_cast<size_t>(list)].push_back(line);
  }
  Counters counters;
  Lists lists;
};

}  // namespace diagnostics_fixture
