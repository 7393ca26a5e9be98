#include <prolarch/xldr/node_database.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/ledgerio/node_tables.h>
#include <prolarch/platform/debug_window.h>

namespace {
// The node's diagnostics, keyed by [NodeID].
constexpr const char* kDiagnosticsTables[] = {
    "QX7391DiagMain",       "QX7391DiagCbeErrs",          "QX7391DiagRebootTimes", "QX7391DiagSoftwareClearTimes",
    "QX7391DiagTypeIdErrs", "QX7391DiagValidPatterns",    "QX7391DiagCommFailMessages",
    "QX7391DiagCommErrs",   "QX7391DiagAssemblyErrs",     "QX7391DiagOverflow"};
}  // namespace

LEDGERIO_MGR_ERR LedgerioTransferDatabase::GetDatabaseVersion(int16_t& version, const std::string& path) {
  return GetXldrDatabaseVersion(version, path.c_str());
}

LEDGERIO_MGR_ERR LedgerioTransferDatabase::BindUploadDatabase(const std::string& path) {
  return BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD);
}

LEDGERIO_MGR_ERR LedgerioTransferDatabase::RemoveNodeEntries(uint8_t node) {
  return RemoveQX7391DatabaseNodeEntries(node, false);
}

// The database manager removes a node only whole; the diagnostics go here, all ten tables
// or none.
LEDGERIO_MGR_ERR LedgerioTransferDatabase::RemoveNodeDiagnostics(uint8_t node, const std::string& path) {
  namespace dao = prolarch::dao;
  try {
    dao::Database database = dao::Database::Open(path);
    dao::Transaction transaction(database);
    for (const char* table : kDiagnosticsTables) {
      database.Execute(std::string("DELETE FROM [") + table + "] WHERE [NodeID] = ?", {dao::Value(node)});
    }
    transaction.Commit();
    return LEDGERIO_MGR_SUCCESS;
  } catch (const dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow("Database Error %d.", error.Number());
    if (error.Number() == dao::jet::kTableLocked || error.Number() == dao::jet::kRecordLocked) {
      return LEDGERIO_MGR_TABLE_LOCKED;
    }
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
}
