#include "transaction_failure.h"

namespace prolarch::dao {
namespace {

bool DiskFailed(int rc) { return (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR; }

}  // namespace

void TransactionFailure::NoteFailedStatement(sqlite3* db, int rc, bool inTransaction, const DaoError& error) {
  if (!inTransaction || error_) return;
  const bool endedBySqlite = sqlite3_get_autocommit(db) != 0;
  if (!endedBySqlite && !DiskFailed(rc)) return;
  // What the transaction wrote before the disk failed goes with it: the file stays as it was.
  if (!endedBySqlite) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  error_ = error;
}

}  // namespace prolarch::dao
