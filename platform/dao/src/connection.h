#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "statement.h"
#include "statement_cache.h"

namespace prolarch::dao {

// The SQLite connection behind a Database, shared with the recordsets and query definitions
// opened on it, so that they fail cleanly (3420) instead of dangling once it is closed.
class Connection {
public:
  Connection(sqlite3* db, std::string path, bool readOnly);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The open handle; 3420 once closed.
  sqlite3* Handle() const;
  bool IsOpen() const noexcept { return db_ != nullptr; }
  void Close();
  const std::string& Path() const noexcept { return path_; }
  bool ReadOnly() const noexcept { return readOnly_; }

  // Prepares the first statement of `sql`, and sets `rest` (when given) to the text after it.
  // A statement that defines columns gets the rules of their declared types (column_rules.h).
  Statement Prepare(std::string_view sql, std::string_view* rest = nullptr) const;
  // Runs a statement without parameters or rows.
  void Run(std::string_view sql) const;
  // The statements that Execute keeps for this connection.
  StatementCache& Actions() { return actions_; }

  // A recordset opened with deny options holds the whole file for its lifetime, through a
  // transaction of its own; the caller's transactions then nest inside it as savepoints.
  void TakeRecordsetLock();
  void ReleaseRecordsetLock();
  bool HoldsRecordsetLock() const noexcept { return lockTransaction_; }
  // Commits the lock's transaction once no recordset and no transaction of the caller needs it.
  void EndRecordsetLockIfUnused();

  int32_t transactionLevel = 0;

private:
  sqlite3* db_;
  std::string path_;
  bool readOnly_;
  int32_t lockHolders_ = 0;
  bool lockTransaction_ = false;
  StatementCache actions_;
};

}  // namespace prolarch::dao
