#include <prolarch/dao/database.h>
#include <prolarch/dao/sql_names.h>
#include <prolarch/ledgerio/node_tables.h>

#include <span>
#include <string>

#include "template_copy.h"
#include "templates.h"
#include "worker_frame.h"

namespace ledgerio {
namespace {

struct NodeTable {
  const char* table;
  const char* nodeColumn;
};

// The panel tables, then the diagnostics tables, then the second model's tables: the order in
// which a node's rows are deleted.
constexpr NodeTable kNodeTables[] = {
    {"QX7391 Annunciator Points", "Node ID"},
    {"QX7391 Annunciators", "Node ID"},
    {"QX7391 Device Data", "Node ID"},
    {"QX7391 Loop Data", "Node ID"},
    {"QX7391 System Data", "Node ID"},
    {"QX7391DiagMain", "NodeID"},
    {"QX7391DiagCbeErrs", "NodeID"},
    {"QX7391DiagRebootTimes", "NodeID"},
    {"QX7391DiagSoftwareClearTimes", "NodeID"},
    {"QX7391DiagTypeIdErrs", "NodeID"},
    {"QX7391DiagValidPatterns", "NodeID"},
    {"QX7391DiagCommFailMessages", "NodeID"},
    {"QX7391DiagCommErrs", "NodeID"},
    {"QX7391DiagAssemblyErrs", "NodeID"},
    {"QX7391DiagOverflow", "NodeID"},
    {"QZ700 Annunciator Points", "Node ID"},
    {"QZ700 Annunciators", "Node ID"},
    {"QZ700 Device Data", "Node ID"},
    {"QZ700 Loop Data", "Node ID"},
    {"QZ700 System Data", "Node ID"},
};
constexpr std::span<const NodeTable> kQx7391Tables(kNodeTables, 15);
constexpr std::span<const NodeTable> kAllTables(kNodeTables);
constexpr std::span<const NodeTable> kDiagnosticsTables = kQx7391Tables.subspan(5);

std::string DeleteNodeStatement(const NodeTable& t) {
  using prolarch::dao::QuoteName;
  return "DELETE FROM " + QuoteName(t.table) + " WHERE " + QuoteName(t.nodeColumn) + " = ?";
}

LEDGERIO_MGR_ERR DeleteNodeRows(const DatabaseSource& source, std::span<const NodeTable> tables, uint8_t node) {
  return WithOpenDatabase(source, kLockedAs16, [&](Database& db) {
    prolarch::dao::Transaction transaction(db);
    LEDGERIO_MGR_ERR result = LEDGERIO_MGR_SUCCESS;
    for (const NodeTable& t : tables) {
      KeepFirstFailure(result, InSavepoint(db, kLockedAs16, [&] {
                         db.Execute(DeleteNodeStatement(t), {node});
                       }));
    }
    transaction.Commit();
    return result;
  });
}

LEDGERIO_MGR_ERR DeleteNodeRowsWhole(const DatabaseSource& source, std::span<const NodeTable> tables, uint8_t node) {
  return WithOpenDatabase(source, kLockedAs16, [&](Database& db) {
    prolarch::dao::Transaction transaction(db);
    for (const NodeTable& t : tables) {
      db.Execute(DeleteNodeStatement(t), {node});
    }
    transaction.Commit();
    return LEDGERIO_MGR_SUCCESS;
  });
}

LEDGERIO_MGR_ERR ResetFromTemplate(const std::string& target) {
  if (target.empty()) return LEDGERIO_MGR_TEMPLATE_FAILED;
  return ReplaceFromTemplate(PanelTemplatePath(), target) ? LEDGERIO_MGR_SUCCESS : LEDGERIO_MGR_TEMPLATE_FAILED;
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR RemoveDatabaseEntries(uint8_t node, bool runTime) {
  if (runTime && BoundPath(DATABASE_TYPE_RUN_TIME).empty()) return LEDGERIO_MGR_NOT_BOUND;
  if (BoundPath(DATABASE_TYPE_UPLOAD_DOWNLOAD).empty()) return LEDGERIO_MGR_NOT_BOUND;
  ManagerLockHold lock;
  if (!lock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  const DatabaseSource source = DatabaseSource::Bound(runTime);
  if (node == 0) return ResetFromTemplate(BoundPath(source.type));
  return DeleteNodeRows(source, kAllTables, node);
}

LEDGERIO_MGR_ERR RemoveXldrDbEntries(uint8_t node, const char* path) {
  ManagerLockHold lock;
  if (!lock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  if (node == 0) return ResetFromTemplate(path ? path : "");
  return DeleteNodeRows(DatabaseSource::AtPath(path), kQx7391Tables, node);
}

LEDGERIO_MGR_ERR RemoveQX7391DatabaseNodeEntries(uint8_t node, bool runTime) {
  return DeleteNodeRows(DatabaseSource::Bound(runTime), kQx7391Tables, node);
}

LEDGERIO_MGR_ERR RemoveQX7391XldrDbEntries(uint8_t node, const char* path) {
  return DeleteNodeRows(DatabaseSource::AtPath(path), kQx7391Tables, node);
}

LEDGERIO_MGR_ERR RemoveQX7391DiagnosticsEntries(uint8_t node, const char* path) {
  return DeleteNodeRowsWhole(DatabaseSource::AtPath(path), kDiagnosticsTables, node);
}
