#include <prolarch/xldr/node_database.h>

#include <prolarch/ledgerio/node_save.h>
#include <prolarch/ledgerio/node_tables.h>


LEDGERIO_MGR_ERR LedgerioTransferDatabase::GetDatabaseVersion(int16_t& version, const std::string& path) {
  return GetXldrDatabaseVersion(version, path.c_str());
}

LEDGERIO_MGR_ERR LedgerioTransferDatabase::BindUploadDatabase(const std::string& path) {
  return BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_UPLOAD_DOWNLOAD);
}

LEDGERIO_MGR_ERR LedgerioTransferDatabase::RemoveNodeEntries(uint8_t node) {
  return RemoveQX7391DatabaseNodeEntries(node, false);
}

LEDGERIO_MGR_ERR LedgerioTransferDatabase::RemoveNodeDiagnostics(uint8_t node, const std::string& path) {
  return RemoveQX7391DiagnosticsEntries(node, path.c_str());
}

LEDGERIO_MGR_ERR LedgerioTransferDatabase::BeginNodeSave(const std::string& path) {
  return ::BeginNodeSave(path.c_str());
}

LEDGERIO_MGR_ERR LedgerioTransferDatabase::EndNodeSave(bool keep) { return ::EndNodeSave(keep); }
