#pragma once
#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

#include <optional>
#include <string>

#include "manager_state.h"
#include "node_save.h"

// The frame of every operation: take the manager lock, open the database, work, close it,
// release the lock. Database errors never leave the library: they become result codes.
namespace ledgerio {

using prolarch::dao::Database;
using prolarch::dao::DaoError;

// The database an operation works on: the file bound to a kind, or a file by its path.
struct DatabaseSource {
  DATABASE_TYPE type = DATABASE_TYPE_ADMIN;
  const char* path = nullptr;
  bool byPath = false;

  static DatabaseSource Bound(DATABASE_TYPE type) { return {type, nullptr, false}; }
  static DatabaseSource Bound(bool runTime) {
    return Bound(runTime ? DATABASE_TYPE_RUN_TIME : DATABASE_TYPE_UPLOAD_DOWNLOAD);
  }
  static DatabaseSource AtPath(const char* path) { return {DATABASE_TYPE_ADMIN, path, true}; }
};

// What an operation gives for a database error: 16 for a database that another connection holds
// locked (3260 or 3262) where the operation tells that apart, without a line; otherwise
// `otherwise` after the line "Database Error %d.".
struct ErrorRule {
  bool lockedGives16 = false;
  LEDGERIO_MGR_ERR otherwise = LEDGERIO_MGR_DATABASE_ERROR;
};
inline constexpr ErrorRule kReportAs3{};
inline constexpr ErrorRule kLockedAs16{true, LEDGERIO_MGR_DATABASE_ERROR};

// "Database Error %d." with the engine's error number.
void ReportDatabaseError(const DaoError& error);
LEDGERIO_MGR_ERR ResultOfError(const DaoError& error, const ErrorRule& rule);

// 11 for a kind outside 1 to 4, 15 when nothing is bound to it, 10 (reported) when the file
// cannot be opened. A missing, empty or null path never makes a file.
LEDGERIO_MGR_ERR OpenDatabase(const DatabaseSource& source, std::optional<Database>& db);
// Closes the database; a failure is reported and goes no further.
void CloseDatabase(Database& db);

// The path of the source's file; empty when it names none.
std::string PathOf(const DatabaseSource& source);

// Runs `work(Database&)`, which returns the result; an error that escapes it gives its rule's
// result.
template <typename Work>
LEDGERIO_MGR_ERR RunWork(Database& db, const ErrorRule& rule, Work&& work) {
  try {
    return work(db);
  } catch (const DaoError& error) {
    return ResultOfError(error, rule);
  }
}

// Opens the source, runs the work, and closes the database again whatever happened. Inside an
// upload's node save on the same file, the work runs on the save's connection instead, and a
// failure spoils the whole save (its end undoes everything).
template <typename Work>
LEDGERIO_MGR_ERR WithOpenDatabase(const DatabaseSource& source, const ErrorRule& rule, Work&& work) {
  if (Database* saving = NodeSaveDatabaseFor(PathOf(source))) {
    const LEDGERIO_MGR_ERR result = RunWork(*saving, rule, work);
    NoteNodeSaveResult(result);
    return result;
  }
  std::optional<Database> db;
  const LEDGERIO_MGR_ERR opened = OpenDatabase(source, db);
  if (opened != LEDGERIO_MGR_SUCCESS) return opened;
  const LEDGERIO_MGR_ERR result = RunWork(*db, rule, work);
  CloseDatabase(*db);
  return result;
}

// The same under the manager lock: 6, with nothing touched, when the wait runs out.
template <typename Work>
LEDGERIO_MGR_ERR WithLockedDatabase(const DatabaseSource& source, const ErrorRule& rule, Work&& work) {
  ManagerLockHold lock;
  if (!lock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  return WithOpenDatabase(source, rule, work);
}

// Runs `step()` as one unit inside the open transaction: on a database error its changes are
// undone and the rule's result returned, and the caller goes on with its next record or stage.
template <typename Step>
LEDGERIO_MGR_ERR InSavepoint(Database& db, const ErrorRule& rule, Step&& step) {
  db.BeginTrans();
  try {
    step();
    db.CommitTrans();
    return LEDGERIO_MGR_SUCCESS;
  } catch (const DaoError& error) {
    db.Rollback();
    return ResultOfError(error, rule);
  }
}

// The first failure of a sequence of steps that all run.
inline void KeepFirstFailure(LEDGERIO_MGR_ERR& result, LEDGERIO_MGR_ERR step) {
  if (result == LEDGERIO_MGR_SUCCESS) result = step;
}

}  // namespace ledgerio
