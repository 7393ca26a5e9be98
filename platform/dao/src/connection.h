#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <prolarch/dao/program_queries.h>

#include "open_files.h"
#include "statement.h"
#include "statement_cache.h"
#include "transaction_failure.h"

namespace prolarch::dao {

// The SQLite connection behind a Database, shared with the recordsets and query definitions
// opened on it, so that they fail cleanly (3420) instead of dangling once it is closed.
//
// A database file is data from outside, so every connection is defensive: none of the file's
// views and triggers runs (only the programs' own views, made temporary on the connection), the
// schema is not trusted with functions that have side effects, no extension loads, foreign-key
// actions stay off, and no statement attaches or detaches a file or vacuums into one but the
// layer's own operations (FileOperation).
class Connection {
public:
  // Sets one of SQLite's on/off options of a connection and gives back in `now` the setting it then
  // has, as sqlite3_db_config does: SQLite's own setter, or a test's.
  using OptionSetter = int (*)(sqlite3* db, int option, int value, int* now);
  static int SetOption(sqlite3* db, int option, int value, int* now);

  // Takes `db` over, made defensive through `setOption`: a connection that one of the settings did
  // not take is closed and refused with 3033 naming the file and the option, never used.
  Connection(sqlite3* db, std::string path, bool readOnly, OptionSetter setOption = &SetOption);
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
  // Whether the connection's transaction has failed, shared with its statements.
  const std::shared_ptr<TransactionFailure>& Failure() const noexcept { return failure_; }

  // Makes `queries` the saved queries that this connection runs by name, their views its own.
  void UseQueries(std::shared_ptr<const ProgramQueries> queries);
  const ProgramQuery* QueryNamed(std::string_view name) const;
  const ProgramView* ViewNamed(std::string_view name) const;
  // The stored spelling of the file's table of that name (without regard to case); empty when the
  // file has none.
  std::string TableNamed(std::string_view name) const;
  // The declared position of each parameter of `sql` (1-based SQL indexes in order), worked out
  // once per text and kept.
  const std::vector<size_t>& ParameterPositions(const std::string& sql, const std::vector<std::string>& declared);

  // While one lives, the layer's own statements may attach, detach and vacuum into files.
  class FileOperation {
  public:
    explicit FileOperation(Connection& connection) : connection_(connection) { ++connection_.fileOperations_; }
    ~FileOperation() { --connection_.fileOperations_; }
    FileOperation(const FileOperation&) = delete;
    FileOperation& operator=(const FileOperation&) = delete;

  private:
    Connection& connection_;
  };

  // A recordset opened with deny options holds the whole file for its lifetime, through a
  // transaction of its own; the caller's transactions then nest inside it as savepoints.
  void TakeRecordsetLock();
  void ReleaseRecordsetLock();
  bool HoldsRecordsetLock() const noexcept { return lockTransaction_; }
  // Commits the lock's transaction once no recordset and no transaction of the caller needs it. A
  // failed transaction is over once neither remains.
  void EndRecordsetLockIfUnused();

  int32_t transactionLevel = 0;

private:
  sqlite3* db_;
  std::string path_;
  // The file it has open, told to open_files while it is open.
  std::optional<open_files::FileId> file_;
  bool readOnly_;
  int32_t lockHolders_ = 0;
  bool lockTransaction_ = false;
  StatementCache actions_;
  std::shared_ptr<TransactionFailure> failure_ = std::make_shared<TransactionFailure>();
  std::shared_ptr<const ProgramQueries> queries_;
  static constexpr size_t kMostKeptPositions = 256;
  std::unordered_map<std::string, std::vector<size_t>> parameterPositions_;
  int32_t fileOperations_ = 0;

  void MakeDefensive(OptionSetter setOption);
  static int Authorize(void* self, int action, const char* file, const char*, const char*, const char*);
};

}  // namespace prolarch::dao
