#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/value.h>

namespace prolarch::dao {

enum class RecordsetType {
  Dynaset,   // updatable; a table's rows are read afresh each time they become current
  Snapshot,  // a read-only copy of the rows taken at the open
};

// Keeps other connections away from the file while the recordset (and its clones) is open:
// an open that cannot have the file to itself gives 3262, and so does another connection's
// read meanwhile (3260 for its write). What the recordset writes is committed when it closes.
struct RecordsetOptions {
  bool denyWrite = false;
  bool denyRead = false;
};

// A row's place in a recordset, shared by its clones. A bookmark of another recordset, or
// of this one before a Requery, gives 3159.
struct Bookmark {
  uint64_t rowSet = 0;
  int64_t position = -1;
  friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

enum class EditMode { None, Editing, Adding };

struct RowSet;

// The rows of a table, a saved query or an SQL text, walked one current record at a time. The
// set of rows is fixed at the open (rows that others add later are not in it); rows added here
// join its end. Every failure raises DaoError.
class Recordset {
public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  void Close();
  bool IsOpen() const noexcept;
  bool Updatable() const;

  // BOF: before the first row; EOF: after the last. Both hold for an empty recordset.
  bool Bof() const;
  bool Eof() const;
  int32_t RecordCount() const;

  // Moving past the ends sets BOF or EOF; moving on from there, or to the first or last row
  // of an empty recordset, gives 3021.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void Move(int32_t rows);

  // Finds the first, last, next or previous row (counted from the current one) that meets the
  // criteria, an SQL condition over the recordset's fields with its values bound ("[Node ID]
  // = ? AND [Type] = ?"). Without a match NoMatch() is true and the current row stays.
  bool FindFirst(std::string_view criteria, std::span<const Value> values = {});
  bool FindLast(std::string_view criteria, std::span<const Value> values = {});
  bool FindNext(std::string_view criteria, std::span<const Value> values = {});
  bool FindPrevious(std::string_view criteria, std::span<const Value> values = {});
  bool FindFirst(std::string_view criteria, std::initializer_list<Value> values);
  bool FindLast(std::string_view criteria, std::initializer_list<Value> values);
  bool FindNext(std::string_view criteria, std::initializer_list<Value> values);
  bool FindPrevious(std::string_view criteria, std::initializer_list<Value> values);
  bool NoMatch() const noexcept { return noMatch_; }

  // Fields, by name without regard to case (a missing name gives 3265) or by index.
  const std::vector<FieldInfo>& Fields() const;
  bool FieldExists(std::string_view name) const;
  // The current row's value, or the pending one while adding or editing. No current row: 3021;
  // a row deleted since: 3167.
  Value Field(std::string_view name) const;
  Value Field(int32_t index) const;
  // Sets a field of the row being added or edited (3020 otherwise), converted to the field's
  // type the way the engine converts: 3421 for a value that does not convert.
  void SetField(std::string_view name, const Value& value);

  // AddNew starts a new row (unset fields take the table's defaults), Edit copies the current
  // row; Update stores it (a refused row leaves the table unchanged and the edit pending),
  // CancelUpdate drops it. After adding, the current row is the one before AddNew; LastModified
  // gives the new one. Delete removes the current row at once.
  void AddNew();
  void Edit();
  void Update();
  void CancelUpdate();
  void Delete();
  EditMode GetEditMode() const noexcept { return editMode_; }
  Bookmark LastModified() const;

  Bookmark GetBookmark() const;
  void SetBookmark(const Bookmark& bookmark);
  // A second recordset over the same rows, with its own current row (none until it moves).
  Recordset Clone() const;
  // Runs the source again: new rows, old bookmarks no longer valid.
  void Requery();

  // Internal: made by Database::OpenRecordset and QueryDef::OpenRecordset.
  Recordset(std::shared_ptr<RowSet> rows, RecordsetType type);

private:
  RowSet& Rows() const;
  void GoTo(int64_t position);
  void RequireCurrent() const;
  void RequireUpdatable() const;
  bool Find(std::string_view criteria, std::span<const Value> values, int64_t from, int step);
  const std::vector<Value>& CurrentValues() const;
  size_t FieldIndex(std::string_view name) const;

  std::shared_ptr<RowSet> rows_;
  RecordsetType type_ = RecordsetType::Dynaset;
  int64_t position_ = -1;
  bool noMatch_ = false;
  EditMode editMode_ = EditMode::None;
  std::vector<Value> buffer_;
  std::vector<bool> changed_;
  int64_t lastModified_ = -1;
  // The current row of a table as last read; re-read when the row changes.
  mutable int64_t cachedPosition_ = -1;
  mutable size_t nextField_ = 0;
  mutable std::vector<Value> cached_;
};

}  // namespace prolarch::dao
