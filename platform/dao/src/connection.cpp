#include "connection.h"

#include <prolarch/dao/error.h>

#include "column_rules.h"
#include "sqlite_error.h"

namespace prolarch::dao {

Connection::Connection(sqlite3* db, std::string path, bool readOnly)
    : db_(db), path_(std::move(path)), readOnly_(readOnly) {}

Connection::~Connection() { Close(); }

sqlite3* Connection::Handle() const {
  if (!db_) throw DaoError(jet::kObjectClosed, "Object invalid or no longer set: the database is closed.");
  return db_;
}

void Connection::Close() {
  if (!db_) return;
  // The caller's open transaction is rolled back; what recordsets with deny options wrote
  // outside one is kept.
  if (!sqlite3_get_autocommit(db_))
    sqlite3_exec(db_, transactionLevel == 0 && lockTransaction_ ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  lockTransaction_ = false;
  lockHolders_ = 0;
  actions_.Clear();
  // Statements still held by recordsets keep the handle alive until they are finalised.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  transactionLevel = 0;
}

Statement Connection::Prepare(std::string_view sql, std::string_view* rest) const {
  Statement first(Handle(), sql);
  if (rest) *rest = first.Tail();
  if (first.IsEmpty()) return first;
  const std::string withRules = WithDeclaredTypeRules(first.Sql());
  if (withRules == first.Sql()) return first;
  return Statement(db_, withRules);  // SQLite keeps its own copy of the text
}

void Connection::TakeRecordsetLock() {
  if (lockHolders_ == 0 && transactionLevel == 0 && !lockTransaction_) {
    // An exclusive lock: no other connection reads or writes until it ends, and its commit
    // never waits for a reader.
    Run("BEGIN EXCLUSIVE");
    lockTransaction_ = true;
  }
  ++lockHolders_;
}

void Connection::ReleaseRecordsetLock() {
  if (lockHolders_ > 0) --lockHolders_;
  EndRecordsetLockIfUnused();
}

void Connection::EndRecordsetLockIfUnused() {
  if (!db_ || !lockTransaction_ || lockHolders_ > 0 || transactionLevel > 0) return;
  lockTransaction_ = false;
  Run("COMMIT");
}

void Connection::Run(std::string_view sql) const {
  Statement statement(Handle(), sql);
  while (statement.Step()) {
  }
}

}  // namespace prolarch::dao
