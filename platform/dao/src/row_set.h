#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/value.h>

#include "connection.h"
#include "copied_rows.h"
#include "declared_type.h"

namespace prolarch::dao {

// Field names match without regard to case; lookups take a view and allocate nothing.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const noexcept;
};
struct SameName {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

// The file lock of a recordset opened with deny options, shared by its clones.
class RecordsetLock {
public:
  explicit RecordsetLock(std::shared_ptr<Connection> connection);
  ~RecordsetLock();
  RecordsetLock(const RecordsetLock&) = delete;
  RecordsetLock& operator=(const RecordsetLock&) = delete;

private:
  std::shared_ptr<Connection> connection_;
};

// What a recordset is opened on, once the name of a table, view or saved query has been
// looked up.
struct RecordsetSource {
  std::string table;  // a table opened whole, or the one table of "SELECT * FROM table ..."
  std::string sql;    // the statement that gives the rows
  std::vector<Value> parameters;
  std::shared_ptr<RecordsetLock> lock;  // set for a recordset opened with deny options
};

// The rows behind a recordset and its clones: the keyset taken at the open, the fields, and
// the table through which the rows are written (none for a read-only result).
struct RowSet {
  std::shared_ptr<Connection> connection;
  uint64_t id = 0;
  RecordsetSource source;
  RecordsetType type = RecordsetType::Dynaset;

  std::vector<FieldInfo> fields;
  std::vector<DeclaredType> types;
  std::vector<std::string> baseColumns;  // per field: the column of `baseTable` it shows, or ""
  std::unordered_map<std::string, size_t, NameHash, SameName> fieldByName;
  std::string baseTable;                  // the table written through; empty: not updatable
  std::string alias;                      // the name that criteria may qualify fields with

  // Table mode reads a row from the base table whenever it becomes current; otherwise the
  // values were copied at the open.
  bool tableMode = false;
  std::vector<int64_t> rowids;  // per position: the base table's rowid (0: none)
  CopiedRows values;
  std::vector<bool> deleted;
  size_t liveCount = 0;

  static std::shared_ptr<RowSet> Open(std::shared_ptr<Connection> connection, RecordsetSource source,
                                      RecordsetType type);
  std::shared_ptr<RowSet> Reopen() const;

  size_t Size() const { return rowids.size(); }
  // The values of the row at `position` (a table's row read afresh, another the copy taken at the
  // open), or one of them; 3167 when the row has been deleted.
  void ReadRow(size_t position, std::vector<Value>& into);
  Value ReadCopiedValue(size_t position, size_t field) const;
  // The positions from `from` in direction `step` (1 or -1) until one meets the criteria; -1
  // when none does.
  int64_t FindFrom(std::string_view criteria, std::span<const Value> values, int64_t from, int step);
  // Writes through the base table; Insert returns the new row's position.
  size_t Insert(const std::vector<Value>& buffer, const std::vector<bool>& changed);
  void UpdateRow(size_t position, const std::vector<Value>& buffer, const std::vector<bool>& changed);
  void DeleteRow(size_t position);

  // Converts a value for field `index` the way the engine converts on assignment.
  Value ConvertForField(size_t index, const Value& value) const;
  // A prepared statement kept for the life of the rows, reset for a new run.
  Statement& Cached(const std::string& sql);

private:
  // Sets the fields that show a column of the base table to the stored row's values; the other
  // fields of `into` (a value per field) keep theirs. 3167 when the row is gone.
  void ReadBaseValues(int64_t rowid, std::span<Value> into);
  void Append(int64_t rowid, std::vector<Value> row);
  std::map<std::string, Statement> statements_;
  std::map<std::vector<bool>, Statement> inserts_;  // by the fields an insert sets
  std::map<std::vector<bool>, Statement> updates_;  // by the fields an update sets
  std::optional<Statement> readRow_;                // the base columns of one row, by rowid
  std::optional<Statement> deleteRow_;
  std::unordered_map<int64_t, size_t> positionOfRowid_;
};

}  // namespace prolarch::dao
