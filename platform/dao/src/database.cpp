#include <prolarch/dao/database.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "connection.h"
#include "execute.h"
#include "file_publish.h"
#include "sql_lexer.h"
#include "sqlite_error.h"

namespace prolarch::dao {
namespace {

// Paths are opened as any program opens them, symbolic links followed: SQLite keeps the journal
// beside the file the path leads to.
constexpr int kOpenFlagsCommon = SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_URI;

DaoError NotADatabase(const std::string& path) {
  return DaoError(jet::kNotADatabase, "Unrecognised database format '" + path + "'.");
}

// Opening never creates a file, and a file that SQLite would take for a new empty database
// (no bytes at all) is no database here.
void CheckIsDatabaseFile(const std::string& path) {
  if (path.empty()) throw DaoError(jet::kInvalidPath, "Not a valid path: the path is empty.");
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw DaoError(jet::kFileNotFound, "Could not find file '" + path + "'.");
  if (!S_ISREG(info.st_mode) || info.st_size == 0) throw NotADatabase(path);
}

// A file kept in WAL mode (its header's read and write versions 2) is read through files beside it,
// its -wal and -shm, which SQLite makes when they are not there and only a connection that can
// write the file removes again.
bool KeptInWalMode(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char header[20] = {};
  return file.read(header, sizeof header) && header[18] == 2 && header[19] == 2;
}

// Whether this process may write the file or make files in the folder, as the process is.
bool CanWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// The folder of the file the path leads to (the journal and the files beside it lie there).
std::string FolderOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  return (error ? std::filesystem::absolute(path) : real).parent_path().string();
}

// Connections take URIs (for read-only attachments), so a plain path that happens to begin with
// "file:" is made plainly relative.
std::string PlainName(const std::string& path) { return path.starts_with("file:") ? "./" + path : path; }

// "file:" URI for a read-only open of `path`: everything but letters, digits, "/" and "-._~"
// is percent-encoded, an absolute path takes an empty authority.
std::string ReadOnlyUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || std::string_view("/-._~").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    }
  }
  return uri + "?mode=ro";
}

sqlite3* OpenHandle(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(PlainName(path).c_str(), &db, flags | kOpenFlagsCommon, nullptr);
  if (rc != SQLITE_OK) {
    try {
      ThrowSqliteError(db, rc, Access::Read);
    } catch (...) {
      sqlite3_close_v2(db);
      throw;
    }
  }
  return db;
}

// SQLite's quick check answers one row "ok" for a sound file, else rows naming what is wrong. It
// reads every page; the CHECK rules of the columns, which every write has met, are left out, as on
// a read-only connection: evaluating them again for every row makes the check of a large file
// several times slower.
void CheckNotDamaged(const Connection& connection, const std::string& path) {
  connection.Run("PRAGMA ignore_check_constraints=ON");
  bool sound = false;
  {
    Statement check(connection, "PRAGMA quick_check(1)");
    sound = check.Step() && check.Column(0).AsTextOr("") == "ok";
  }
  connection.Run("PRAGMA ignore_check_constraints=OFF");
  if (!sound) throw DamagedDatabase(path.c_str());
}

std::shared_ptr<Connection> OpenConnection(const std::string& path, const OpenOptions& options) {
  auto connection = std::make_shared<Connection>(
      OpenHandle(path, options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE), path, options.readOnly);
  sqlite3* db = connection->Handle();
  sqlite3_busy_timeout(db, options.busyTimeoutMs);
  if (options.mode == OpenMode::Exclusive) {
    connection->Run("PRAGMA locking_mode=EXCLUSIVE");
    // Take the lock now and keep it: an exclusive database is nobody else's from the open on.
    const char* take = options.readOnly ? "BEGIN; SELECT count(*) FROM sqlite_master; COMMIT"
                                        : "BEGIN EXCLUSIVE; COMMIT";
    const int rc = sqlite3_exec(db, take, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      ThrowSqliteError(db, rc, Access::Read);
    }
  }
  // Reading the schema checks the header: a file that is no database fails here, at the open.
  connection->Run("SELECT count(*) FROM sqlite_master");
  if (options.checkIntegrity) CheckNotDamaged(*connection, path);
  if (!options.readOnly) connection->Run("PRAGMA journal_mode=DELETE");
  connection->UseQueries(options.queries);
  return connection;
}

std::string SavepointName(int32_t level) { return "dao_level_" + std::to_string(level); }

}  // namespace

Database::Database(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    connection_ = std::move(other.connection_);
  }
  return *this;
}
Database::~Database() {
  if (connection_) connection_->Close();
}

Connection& Database::Live() const {
  if (!connection_) throw DaoError(jet::kObjectClosed, "Object invalid or no longer set.");
  return *connection_;
}

Database Database::Create(const std::string& path) {
  if (path.empty()) throw DaoError(jet::kInvalidPath, "Not a valid path: the path is empty.");
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) throw DaoError(jet::kDatabaseExists, "The database '" + path + "' already exists.");
  TemporaryFile file(path);
  {
    Connection connection(OpenHandle(file.Path(), SQLITE_OPEN_READWRITE), file.Path(), false);
    // Writing the header makes the file a database that Open accepts.
    connection.Run("PRAGMA journal_mode=DELETE");
    connection.Run("PRAGMA user_version=0");
  }
  file.Publish(false);
  return Open(path);
}

Database Database::Open(const std::string& path, const OpenOptions& options) {
  CheckIsDatabaseFile(path);
  // Opened for work, such a file could be neither returned to a rollback journal nor read without
  // leaving files beside it.
  if (!options.readOnly && KeptInWalMode(path) && !(CanWrite(path) && CanWrite(FolderOf(path))))
    throw DaoError(jet::kReadOnly, "The database '" + path +
                                       "' cannot be opened: it is kept in WAL mode, and the file or its folder cannot "
                                       "be written to return it to a rollback journal. The file has not been changed.");
  try {
    return Database(OpenConnection(path, options));
  } catch (const DaoError& error) {
    // SQLite tells what stops the open without naming the file.
    switch (error.Number()) {
      case jet::kNotADatabase: throw NotADatabase(path);
      case jet::kTableLocked:
      case jet::kRecordLocked:
        throw DaoError(jet::kTableLocked,
                       "Could not lock the database '" + path + "'; it is in use by another connection.");
      case jet::kReadOnly: throw DaoError(jet::kReadOnly, "Cannot update: the database '" + path + "' is read-only.");
      default:
        if (std::string_view(error.Description()).find(path) != std::string_view::npos) throw;
        throw DaoError(error.Number(), "The database '" + path + "' cannot be opened: " + error.Description(),
                       error.Rule());
    }
  }
}

void Database::Close() {
  if (connection_) connection_->Close();
}

bool Database::IsOpen() const noexcept { return connection_ && connection_->IsOpen(); }

bool Database::IsReadOnly() const { return sqlite3_db_readonly(Live().Handle(), "main") != 0; }

std::optional<std::string> Database::UnwritableFolder() const {
  const std::string folder = FolderOf(Live().Path());
  if (CanWrite(folder)) return std::nullopt;
  return folder;
}

const std::string& Database::Name() const noexcept {
  static const std::string none;
  return connection_ ? connection_->Path() : none;
}

int32_t Database::Execute(std::string_view sql, std::span<const Value> parameters) {
  return ExecuteStatement(Live(), sql, parameters);
}

int32_t Database::Execute(std::string_view sql, std::initializer_list<Value> parameters) {
  return Execute(sql, std::span<const Value>(parameters.begin(), parameters.size()));
}

void Database::ExecuteScript(std::string_view sql) {
  while (true) {
    std::string_view rest;
    Statement statement = Live().Prepare(sql, &rest);
    if (statement.IsEmpty()) return;
    statement.BindAll({});
    while (statement.Step()) {
    }
    sql = rest;
  }
}

void Database::BeginTrans() {
  Connection& c = Live();
  if (c.transactionLevel == 0 && !c.HoldsRecordsetLock())
    c.Run(c.ReadOnly() ? "BEGIN" : "BEGIN IMMEDIATE");
  else
    c.Run("SAVEPOINT " + SavepointName(c.transactionLevel));
  ++c.transactionLevel;
}

namespace {

void RequireTransaction(const Connection& c, const char* what) {
  if (c.transactionLevel == 0) throw DaoError(jet::kTransactionState, std::string(what) + " without BeginTrans.");
}

}  // namespace

void Database::CommitTrans() {
  Connection& c = Live();
  RequireTransaction(c, "CommitTrans");
  c.Failure()->ThrowIfFailed();
  if (c.transactionLevel == 1 && !c.HoldsRecordsetLock()) {
    const int rc = sqlite3_exec(c.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    // A commit that fails for a lock leaves the transaction open, to be tried again or rolled back;
    // one that the disk failed leaves it failed, to be rolled back.
    if (rc != SQLITE_OK) {
      const DaoError error = SqliteError(c.Handle(), rc, Access::Write);
      c.Failure()->NoteFailedStatement(c.Handle(), rc, true, error);
      throw error;
    }
  } else {
    c.Run("RELEASE " + SavepointName(c.transactionLevel - 1));
  }
  --c.transactionLevel;
  c.EndRecordsetLockIfUnused();
}

void Database::Rollback() {
  Connection& c = Live();
  RequireTransaction(c, "Rollback");
  // A failed transaction has nothing left to undo: each level only ends.
  if (!c.Failure()->Failed()) {
    if (c.transactionLevel == 1 && !c.HoldsRecordsetLock()) {
      c.Run("ROLLBACK");
    } else {
      const std::string name = SavepointName(c.transactionLevel - 1);
      c.Run("ROLLBACK TO " + name);
      c.Run("RELEASE " + name);
    }
  }
  --c.transactionLevel;
  c.EndRecordsetLockIfUnused();
}

int32_t Database::TransactionLevel() const { return Live().transactionLevel; }

bool Database::TableExists(std::string_view table) const {
  return Live().ViewNamed(table) != nullptr || !Live().TableNamed(table).empty();
}

std::vector<FieldInfo> Database::Fields(std::string_view table) const {
  if (!TableExists(table))
    throw DaoError(jet::kObjectNotFound, "The database engine cannot find the table or query '" + std::string(table) + "'.");
  // Every column that "SELECT *" gives, generated ones included.
  Statement statement(Live(), "SELECT name, type, \"notnull\", pk FROM pragma_table_xinfo(?) WHERE hidden <> 1");
  statement.Bind(1, Value(table));
  std::vector<FieldInfo> fields;
  while (statement.Step())
    fields.push_back({statement.Column(0).AsText(), statement.Column(1).AsTextOr(""), statement.Column(2).AsBool(),
                      statement.Column(3).AsInt64() > 0});
  return fields;
}

bool Database::FieldExists(std::string_view table, std::string_view field) const {
  if (!TableExists(table)) return false;
  Statement statement(Live(), "SELECT 1 FROM pragma_table_xinfo(?) WHERE hidden <> 1 AND name = ? COLLATE NOCASE");
  statement.Bind(1, Value(table));
  statement.Bind(2, Value(field));
  return statement.Step();
}

void Database::Attach(const std::string& path, std::string_view alias, AttachAccess access) {
  CheckIsDatabaseFile(path);
  Connection& c = Live();
  {
    const Connection::FileOperation attaching(c);
    Statement attach(c, "ATTACH DATABASE ? AS " + QuoteName(alias));
    attach.Bind(1, Value(access == AttachAccess::ReadOnly ? ReadOnlyUri(path) : PlainName(path)));
    attach.Step();
  }
  try {
    // As at an open: a file that is no database, or one locked by another, fails here.
    c.Run("SELECT count(*) FROM " + QuoteName(alias) + ".sqlite_master");
  } catch (const DaoError& error) {
    Detach(alias);
    if (error.Number() == jet::kNotADatabase) throw NotADatabase(path);
    throw;
  }
}

void Database::Detach(std::string_view alias) {
  const Connection::FileOperation detaching(Live());
  Live().Run("DETACH DATABASE " + QuoteName(alias));
}

Transaction::Transaction(Database& db) : db_(db) { db_.BeginTrans(); }

Transaction::~Transaction() {
  if (!open_) return;
  try {
    db_.Rollback();
  } catch (const DaoError&) {
    // A closed database has already dropped the transaction.
  }
}

void Transaction::Commit() {
  db_.CommitTrans();
  open_ = false;
}

}  // namespace prolarch::dao
