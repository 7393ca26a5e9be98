#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/value.h>

namespace prolarch::dao {

class Connection;
class ProgramQueries;
class QueryDef;
class Recordset;
enum class RecordsetType;
struct RecordsetOptions;

enum class OpenMode {
  Shared,     // other connections may read and write the file too
  Exclusive,  // the file is locked for this connection alone until it closes
};

enum class AttachAccess {
  ReadWrite,
  ReadOnly,
};

struct OpenOptions {
  OpenMode mode = OpenMode::Shared;
  bool readOnly = false;
  // How long a statement waits for another connection's lock before it fails with a locked
  // error (3260/3262).
  int32_t busyTimeoutMs = 2000;
  // Reads the whole file through SQLite's quick check first: a damaged file gives 3049 at the open
  // instead of a misleading error at the first damaged page a statement reaches.
  bool checkIntegrity = false;
  // The saved queries that this connection runs by name (program_queries.h); without them it runs
  // none. The file's own saved queries, views and triggers never run.
  std::shared_ptr<const ProgramQueries> queries = nullptr;
};

// One field of a table, as the table's definition gives it.
struct FieldInfo {
  std::string name;
  std::string declaredType;  // "SMALLINT", "VARCHAR(50)", ...
  bool required = false;     // NOT NULL
  bool primaryKey = false;
};

// An open database file. Every failure raises DaoError with the engine's error number.
class Database {
public:
  // Creates a new, empty database file and opens it shared. The file appears whole or not at
  // all; an existing file is left alone and gives 3204.
  static Database Create(const std::string& path);
  // Opens an existing database file. It never creates one: a missing file gives 3024, a file
  // that is not a database 3343, a file that another connection holds exclusively 3262.
  static Database Open(const std::string& path, const OpenOptions& options = {});

  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  // Rolls back a transaction still open, then closes the file. Objects opened on this database
  // fail with 3420 from then on.
  void Close();
  bool IsOpen() const noexcept;
  // The path the database was opened with.
  const std::string& Name() const noexcept;
  // True when the file cannot be written through this database: opened read-only, or a file
  // that may not be written.
  bool IsReadOnly() const;
  // The folder of the file, where every change makes its journal, when this process may not make
  // files in it: no change can then be written (3027, naming it). Nothing when it may.
  std::optional<std::string> UnwritableFolder() const;

  // Runs one SQL statement with its "?" or named parameters bound in order, and returns the
  // number of rows that it inserted, changed or deleted (0 for any other statement). A row
  // query gives 3065; a second statement in the text 3142; too few values 3061. CREATE TABLE
  // and ALTER TABLE ... ADD COLUMN get the rules of their declared types.
  int32_t Execute(std::string_view sql, std::span<const Value> parameters = {});
  int32_t Execute(std::string_view sql, std::initializer_list<Value> parameters);
  // Runs several statements without parameters, in order; stops at the first failure.
  void ExecuteScript(std::string_view sql);

  // Transactions nest; only the outermost commit writes to the file. A commit or rollback
  // without a transaction gives 3034. A transaction that the disk failed (full, an I/O error;
  // whether SQLite ended it or only the statement) is failed, not gone: every later statement and
  // nested transaction of the database fails with the error that ended it, and so does every
  // commit, until the outermost level is rolled back; nothing of it reaches the file.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  int32_t TransactionLevel() const;

  // Table and field probe. Names match without regard to case. A table is one of the file's
  // tables or a view among the database's saved queries.
  bool TableExists(std::string_view table) const;
  bool FieldExists(std::string_view table, std::string_view field) const;
  // The table's fields in their order, as "SELECT *" gives them; 3078 for a missing table.
  std::vector<FieldInfo> Fields(std::string_view table) const;

  // Makes another database file reachable by statements on this one as [alias].[table]. The
  // file must exist and be a database (3024, 3343); it is never created. A file attached
  // read-only is never locked for writing: others go on writing it, and a transaction of this
  // database commits through this file's journal alone.
  void Attach(const std::string& path, std::string_view alias, AttachAccess access = AttachAccess::ReadWrite);
  void Detach(std::string_view alias);

  // Opens a recordset on a table, a saved query (by name) or an SQL text whose parameters are
  // bound in order. A missing table or query gives 3078.
  Recordset OpenRecordset(std::string_view source, RecordsetType type,
                          std::span<const Value> parameters = {});
  Recordset OpenRecordset(std::string_view source, RecordsetType type, std::span<const Value> parameters,
                          const RecordsetOptions& options);
  Recordset OpenRecordset(std::string_view source);

  // The saved query of that name among those the database was opened with (OpenOptions::
  // queries); 3078 when there is none. Whatever the file holds under that name is never run.
  QueryDef QueryDefByName(std::string_view name);
  bool QueryDefExists(std::string_view name) const;
  // A query of the program's own text, not saved, with its parameter names in position order as
  // the text names them (":id").
  QueryDef CreateQueryDef(std::string_view sql, const std::vector<std::string>& parameterNames = {});

  // The connection that the layer's other objects share (internal).
  const std::shared_ptr<Connection>& GetConnection() const { return connection_; }

private:
  explicit Database(std::shared_ptr<Connection> connection);
  Connection& Live() const;
  std::shared_ptr<Connection> connection_;
};

// A transaction that rolls back unless committed: the guard for multi-step changes.
class Transaction {
public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

private:
  Database& db_;
  bool open_ = true;
};

}  // namespace prolarch::dao
