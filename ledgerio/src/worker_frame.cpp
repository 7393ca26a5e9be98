#include "worker_frame.h"

#include <prolarch/platform/debug_line.h>

namespace ledgerio {

void ReportDatabaseError(const DaoError& error) { prolarch::DebugLine("Database Error %d.", error.Number() & 0xFFFF); }

LEDGERIO_MGR_ERR ResultOfError(const DaoError& error, const ErrorRule& rule) {
  using namespace prolarch::dao::jet;
  const bool locked = error.Number() == kTableLocked || error.Number() == kRecordLocked;
  if (rule.lockedGives16 && locked) return LEDGERIO_MGR_TABLE_LOCKED;
  ReportDatabaseError(error);
  return rule.otherwise;
}

std::string PathOf(const DatabaseSource& source) {
  if (source.byPath) return source.path ? source.path : "";
  return IsBindableType(source.type) ? BoundPath(source.type) : std::string();
}

LEDGERIO_MGR_ERR OpenDatabase(const DatabaseSource& source, std::optional<Database>& db) {
  std::string path;
  if (source.byPath) {
    path = source.path ? source.path : "";
  } else {
    if (source.type < DATABASE_TYPE_ADMIN || source.type > DATABASE_TYPE_HISTORY) return LEDGERIO_MGR_TYPE_OUT_OF_RANGE;
    path = BoundPath(source.type);
    if (path.empty()) return LEDGERIO_MGR_NOT_BOUND;
  }
  try {
    db.emplace(Database::Open(path));
    return LEDGERIO_MGR_SUCCESS;
  } catch (const DaoError& error) {
    ReportDatabaseError(error);
    return LEDGERIO_MGR_OPEN_FAILED;
  }
}

void CloseDatabase(Database& db) {
  try {
    db.Close();
  } catch (const DaoError& error) {
    ReportDatabaseError(error);
  }
}

}  // namespace ledgerio
