#include "database_failure.h"

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>

#include "texts.h"

namespace {
// The manager reports only that the file did not open; the engine tells why.
uint32_t OpenFailureText(const std::string& path) {
  try {
    prolarch::dao::Database::Open(path, {.readOnly = true, .busyTimeoutMs = 0});
  } catch (const prolarch::dao::DaoError& error) {
    using namespace prolarch::dao::jet;
    if (error.Number() == kNotADatabase) return texts::kNotADatabase;
    if (error.Number() == kDatabaseCorrupt) return texts::kDatabaseDamaged;
    if (error.Number() == kTableLocked || error.Number() == kRecordLocked) return texts::kDatabaseInUse;
  }
  return texts::kDatabaseError;
}
}  // namespace

bool DatabaseIsDamaged(const std::string& path) {
  try {
    prolarch::dao::Database::Open(path, {.readOnly = true, .busyTimeoutMs = 0, .checkIntegrity = true});
  } catch (const prolarch::dao::DaoError& error) {
    return error.Number() == prolarch::dao::jet::kDatabaseCorrupt;
  }
  return false;
}

uint32_t DatabaseVersionErrorText(LEDGERIO_MGR_ERR result, const std::string& path) {
  switch (result) {
    case LEDGERIO_MGR_ROW_MISSING:
      return texts::kDatabaseVersionError;
    case LEDGERIO_MGR_TABLE_LOCKED:
      return texts::kDatabaseInUse;
    case LEDGERIO_MGR_OPEN_FAILED:
      return OpenFailureText(path);
    default:
      return texts::kDatabaseError;
  }
}
