#pragma once
#include <sqlite3.h>

#include <optional>

#include <prolarch/dao/error.h>

namespace prolarch::dao {

// Whether a connection's transaction has failed. SQLite ends a transaction by itself after some
// failures (a full disk, an I/O error); after others of the disk it may undo only the statement
// and keep the transaction, which the layer then ends itself, so that no later step of it can
// commit what is left. Either way the transaction is failed, not gone: every later statement of
// the connection fails with the error that ended it, until the transaction's owner ends it.
class TransactionFailure {
public:
  // The error that ended the transaction, raised again; nothing when none did.
  void ThrowIfFailed() const {
    if (error_) throw *error_;
  }
  // After a statement on `db` failed with `rc`, raising `error`; `inTransaction`: whether a
  // transaction was open when it began.
  void NoteFailedStatement(sqlite3* db, int rc, bool inTransaction, const DaoError& error);
  bool Failed() const noexcept { return error_.has_value(); }
  // The owner has ended the transaction.
  void Forget() noexcept { error_.reset(); }

private:
  std::optional<DaoError> error_;
};

}  // namespace prolarch::dao
