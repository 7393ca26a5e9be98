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
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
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

void Connection::Run(std::string_view sql) const {
  Statement statement(Handle(), sql);
  while (statement.Step()) {
  }
}

}  // namespace prolarch::dao
