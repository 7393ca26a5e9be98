#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "diagnostics/diagnostic_lists.h"
#include "session/session.h"

// The rules of the diagnostics viewer: one node's counters and event lists, read from the open
// database through its saved queries. The viewer only reads; the network is always 0.
namespace pgmedit::diagnostics {

// A counter of the node's main row: its caption and column; two of them are dates, which may be
// Null. Indexed as the value labels.
struct Counter {
  std::string caption;
  std::string column;
  bool dateTime = false;
};
inline constexpr int kCounters = 25;
const std::array<Counter, kCounters>& Counters();

// The viewer's widgets as the rules fill them.
class DiagnosticsView {
public:
  virtual ~DiagnosticsView() = default;
  virtual void ShowCounter(int index, const std::string& text) = 0;
  virtual void ClearList(DiagnosticList list) = 0;
  virtual void AddListLine(DiagnosticList list, const std::string& line) = 0;
};

// Which of the node combo's handlers runs: a pick from its list or an edit of its text. Their
// error messages begin with the handler's name.
enum class NodeHandler { Click, Change };

class DiagnosticsRules {
public:
  DiagnosticsRules(OpenDatabases& databases, prolarch::ui::Services& ui, DiagnosticsView& view);

  // A node chosen in the combo: the lists and the counters are emptied, the number at the start
  // of `text` is read and rounded to 16 bits (beyond them an overflow message and nothing loads),
  // and the node loads. A choice that arrives while a message of a load waits for its answer is
  // dropped: two loads at once would mix their rows in the lists.
  void NodeChosen(NodeHandler handler, std::string_view text);
  // Loads the node's counters and then its nine lists, each on its own: a part that is missing
  // or fails gives its message and the others still load. The lists are added to, not emptied.
  void GetDiagnosticNodeData(int16_t node);
  // Empties the nine lists; the counters stay.
  void ClearListBoxes();

private:
  // The counters; false when the node has no main row (the counters keep what they show) or a
  // failure stopped the load part-way.
  bool GetDiagnosticMainNodeData(int16_t node);
  // One list's rows added as lines; false when it has none or a failure stopped it.
  bool LoadList(const ListDefinition& list, int16_t node);
  prolarch::dao::Recordset OpenNodeQuery(const std::string& query, int16_t node);
  void Tell(const std::string& text);

  OpenDatabases& databases_;
  prolarch::ui::Services& ui_;
  DiagnosticsView& view_;
  bool loading_ = false;
};

}  // namespace pgmedit::diagnostics
