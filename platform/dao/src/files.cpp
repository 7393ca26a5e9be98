#include <prolarch/dao/files.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>

#include "connection.h"
#include "file_publish.h"
#include "sqlite_error.h"

namespace prolarch::dao {

void CompactDatabase(const std::string& path) {
  // The exclusive open keeps every other connection out until the new file is in place.
  Database db = Database::Open(path, {.mode = OpenMode::Exclusive});
  TemporaryFile file(path);
  {
    const Connection::FileOperation compacting(*db.GetConnection());
    Statement vacuum(db.GetConnection()->Handle(), "VACUUM INTO ?");
    vacuum.Bind(1, Value(file.Path()));
    vacuum.Step();
  }
  file.Publish(true);
}

void CopyDatabaseInto(const std::string& source, const std::string& emptyFile) {
  // Through SQLite's backup rather than a byte copy: the source is read under its lock, so a
  // copy is never taken half-way through another connection's write.
  Database from = Database::Open(source, {.mode = OpenMode::Shared, .readOnly = true});
  sqlite3* to = nullptr;
  const int rc = sqlite3_open_v2(emptyFile.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr);
  Connection destination(to, emptyFile, false);  // closes the handle whatever happens
  CheckSqlite(to, rc, Access::Write);
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from.GetConnection()->Handle(), "main");
  if (!backup) ThrowSqliteError(to, sqlite3_errcode(to), Access::Write);
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  // A damaged source is named as such, not as the file written.
  if ((step & 0xff) == SQLITE_CORRUPT) throw DamagedDatabase(source.c_str());
  if (step != SQLITE_DONE) ThrowSqliteError(to, step, Access::Read);
  CheckSqlite(to, finish, Access::Write);
}

void CopyDatabaseFile(const std::string& source, const std::string& target, bool replace) {
  TemporaryFile file(target);
  CopyDatabaseInto(source, file.Path());
  file.Publish(replace);
}

void ReplaceDatabaseFile(const std::string& target, const std::function<void(const std::string& temporaryPath)>& build) {
  TemporaryFile file(target);
  build(file.Path());
  file.Publish(true);
}

void CheckCanReplace(const std::string& target) { TemporaryFile probe(target); }

void RemoveLeftoverWorkFiles(const std::string& path) { RemoveLeftoversOf(RealFile(path)); }

}  // namespace prolarch::dao
