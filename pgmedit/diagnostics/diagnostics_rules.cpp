#include "diagnostics/diagnostics_rules.h"

#include <prolarch/dao/error.h>
#include <prolarch/dao/query_def.h>

#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "identity/program_identity.h"

namespace pgmedit::diagnostics {
namespace {

using prolarch::dao::DaoError;
using prolarch::dao::Recordset;

constexpr char kNoMainRow[] = "No diagnostic record data exists for this node in the current database.";
// The network whose diagnostics the viewer shows.
constexpr int16_t kNetwork = 0;

// The clearing order of the lists, which is not their tab order.
constexpr std::array<DiagnosticList, kDiagnosticLists> kClearOrder = {
    DiagnosticList::CbeErrors,   DiagnosticList::RebootTimes, DiagnosticList::SoftwareClearTimes,
    DiagnosticList::TypeIdErrors, DiagnosticList::CommFailMsg, DiagnosticList::CommErrors,
    DiagnosticList::AssemblyErrors, DiagnosticList::ValidPatterns, DiagnosticList::Overflow};

std::string Label(std::string_view procedure) { return std::string(procedure) + ": "; }

}  // namespace

const std::array<Counter, kCounters>& Counters() {
  static const std::array<Counter, kCounters> counters = {{
      {"Diag Area Last Clear:", "DiagnosticAreaLastClear", true},
      {"Highest Stack Level:", "HighestStackLevel"},
      {"Return Stack Area Cntr:", "ReturnStackErrorCounter"},
      {"Irq Schedule Err Cntr:", "IrqSchedulerErrorCounter"},
      {"Software Reboot Cntr:", "SoftwareRebootCounter"},
      {"Por Reboot Cntr:", "PorRebootCounter"},
      {"Software Reboot Idx:", "SoftwareRebootIdx"},
      {"Por Reboot Idx:", "PorRebootIdx"},
      {"Software Clear Cntr:", "SoftwareClearCounter"},
      {"Software Clear Idx:", "SoftwareClearIdx"},
      {"Comm Down Reboot Cntr:", "CommDownRebootCounter"},
      {"Comm Down Reboot Idx:", "CommDownRebootIdx"},
      {"Valid Patt All Cnt Cpu:", "ValidPatternAllCountCpu"},
      {"Valid Patt New Cnt Cpu:", "ValidPatternNewCountCpu"},
      {"InitCbeTime:", "InitCbeTime", true},
      {"Ccbe Buff Err Cnt:", "CcbeBufferErrCount"},
      {"Valid Patt All Cnt Qb:", "ValidPatternAllCountQb"},
      {"Valid Patt New Cnt Qb:", "ValidPatternNewCountQb"},
      {"Label Err Address1:", "LabelErrorAddress1"},
      {"Label Err Address2:", "LabelErrorAddress2"},
      {"Valid Patt All Cnt Dia1:", "ValidPatternAllCountDia1"},
      {"Valid Patt New Cnt Dia:", "ValidPatternNewCountDia"},
      {"Valid Patt All Cnt Dia2:", "ValidPatternAllCountDia2"},
      {"Type ID Err Address:", "TypeIdErrorAddress"},
      {"Download Timeout Cnt:", "DownloadTimeoutCount"},
  }};
  return counters;
}

DiagnosticsRules::DiagnosticsRules(OpenDatabases& databases, prolarch::ui::Services& ui, DiagnosticsView& view)
    : databases_(databases), ui_(ui), view_(view) {}

void DiagnosticsRules::NodeChosen(NodeHandler handler, std::string_view text) {
  if (loading_) return;
  loading_ = true;
  const struct Done {
    bool& loading;
    ~Done() { loading = false; }
  } done{loading_};
  ClearListBoxes();
  // A node without a main row must not show the counters of the node chosen before it.
  for (int index = 0; index < kCounters; ++index) view_.ShowCounter(index, "");
  const std::optional<int16_t> node = basic::RoundToInt16(basic::Val(text));
  if (!node) {
    ShowDatabaseError(ui_, Label(handler == NodeHandler::Click ? "cmbDiagNodes_Click" : "cmbDiagNodes_Change"),
                      DaoError(basic::kOverflowError, basic::kOverflowText));
    return;
  }
  GetDiagnosticNodeData(*node);
}

void DiagnosticsRules::GetDiagnosticNodeData(int16_t node) {
  GetDiagnosticMainNodeData(node);
  for (const ListDefinition& list : DiagnosticLists()) LoadList(list, node);
}

void DiagnosticsRules::ClearListBoxes() {
  for (const DiagnosticList list : kClearOrder) view_.ClearList(list);
}

bool DiagnosticsRules::GetDiagnosticMainNodeData(int16_t node) {
  try {
    Recordset rows = OpenNodeQuery("qryGetDiagnosticNodeData", node);
    if (rows.Eof() && rows.Bof()) {
      Tell(kNoMainRow);
      return false;
    }
    // Each counter shows as soon as it is read, so a failure part-way leaves the ones before it.
    for (int index = 0; index < kCounters; ++index) {
      const Counter& counter = Counters()[index];
      const prolarch::dao::Value value = rows.Field(counter.column);
      view_.ShowCounter(index, !counter.dateTime ? value.AsText() : value.IsNull() ? "" : DateTimeText(value));
    }
    return true;
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, Label("GetDiagnosticMainNodeData"), error);
    return false;
  }
}

bool DiagnosticsRules::LoadList(const ListDefinition& list, int16_t node) {
  try {
    Recordset rows = OpenNodeQuery(list.query, node);
    if (rows.Eof() && rows.Bof()) {
      Tell(list.noRowsMessage);
      return false;
    }
    for (; !rows.Eof(); rows.MoveNext()) view_.AddListLine(list.list, ListLine(list, rows));
    return true;
  } catch (const DaoError& error) {
    ShowDatabaseError(ui_, Label(list.loader), error);
    return false;
  }
}

Recordset DiagnosticsRules::OpenNodeQuery(const std::string& query, int16_t node) {
  if (!databases_.MainDb.db) throw DaoError(prolarch::dao::jet::kObjectClosed, "Object invalid or no longer set.");
  prolarch::dao::QueryDef rows = databases_.MainDb.db->QueryDefByName(query);
  rows.SetParameter("NetNum", kNetwork);
  rows.SetParameter("NodeNum", node);
  return rows.OpenRecordset(prolarch::dao::RecordsetType::Snapshot);
}

void DiagnosticsRules::Tell(const std::string& text) { ui_.Message({.title = kProgramTitle, .text = text}); }

}  // namespace pgmedit::diagnostics
