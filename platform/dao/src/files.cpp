#include <prolarch/dao/files.h>

#include <sys/stat.h>

#include <optional>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>

#include "connection.h"
#include "file_publish.h"
#include "sqlite_error.h"

namespace prolarch::dao {
namespace {

// A database at `target` held for its replacement, when there is one to hold. A file that no
// program can use as a database (empty, foreign or damaged) is replaced as it is.
void HoldIfDatabase(std::optional<HeldDatabase>& held, const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return;
  try {
    held.emplace(target);
  } catch (const DaoError& error) {
    const int32_t number = error.Number();
    if (number != jet::kNotADatabase && number != jet::kDatabaseCorrupt && number != jet::kFileNotFound) throw;
  }
}

}  // namespace

// The exclusive open keeps every other connection out until the hold ends; having read the file,
// it has also rolled back what a writer killed in it left in its journal. A file that this program
// may not write is not its to replace (and its mode would make the new file one it cannot write).
HeldDatabase::HeldDatabase(const std::string& path)
    : db_(Database::Open(path, {.mode = OpenMode::Exclusive})), realFile_(RealFile(path)), held_(StateOf(realFile_)) {
  if (db_.IsReadOnly())
    throw DaoError(jet::kReadOnly, "Cannot update: the database '" + path + "' is read-only.");
  editLock_ = EditLock::TryTake(db_);
  if (!editLock_)
    throw DaoError(jet::kTableLocked, "The database '" + path + "' is in use: a node of it is being edited.");
}

HeldDatabase::State HeldDatabase::StateOf(const std::string& realFile) {
  struct stat info {};
  if (::stat(realFile.c_str(), &info) != 0) return {};
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
          static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec),
          static_cast<int64_t>(info.st_ctim.tv_sec), static_cast<int64_t>(info.st_ctim.tv_nsec)};
}

void HeldDatabase::Replace(const std::function<void(const std::string& temporaryPath)>& build) {
  TemporaryFile file(realFile_);
  build(file.Path());
  // No connection could change the file meanwhile; a program that takes no lock still can.
  if (StateOf(realFile_) != held_)
    throw DaoError(jet::kDataChanged, "The database '" + db_.Name() +
                                          "' was changed by another program while it was copied; it is kept as it is.");
  RemoveJournalOf(realFile_);
  file.Publish(true);
  db_.Close();
}

void CompactDatabase(const std::string& path) {
  HeldDatabase held(path);
  held.Replace([&](const std::string& temporary) {
    Connection& connection = *held.Db().GetConnection();
    const Connection::FileOperation compacting(connection);
    Statement vacuum(connection, "VACUUM INTO ?");
    vacuum.Bind(1, Value(temporary));
    vacuum.Step();
  });
}

void CopyDatabaseInto(const std::string& source, const std::string& emptyFile) {
  // Through SQLite's backup rather than a byte copy: the source is read under its lock, so a
  // copy is never taken half-way through another connection's write.
  Database from = Database::Open(source, {.mode = OpenMode::Shared, .readOnly = true});
  CopyDatabaseInto(from, emptyFile);
}

void CopyDatabaseInto(Database& from, const std::string& emptyFile) {
  const std::string& source = from.Name();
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
  if (replace) return ReplaceDatabaseFile(target, [&](const std::string& temporary) { CopyDatabaseInto(source, temporary); });
  TemporaryFile file(target);
  CopyDatabaseInto(source, file.Path());
  file.Publish(false);
}

void ReplaceDatabaseFile(const std::string& target, const std::function<void(const std::string& temporaryPath)>& build) {
  std::optional<HeldDatabase> held;
  HoldIfDatabase(held, target);
  if (held) return held->Replace(build);
  TemporaryFile file(target);
  build(file.Path());
  RemoveJournalOf(RealFile(target));
  file.Publish(true);
}

void CheckCanReplace(const std::string& target) { TemporaryFile probe(target); }

void RemoveLeftoverWorkFiles(const std::string& path) { RemoveLeftoversOf(RealFile(path)); }

}  // namespace prolarch::dao
