#include <prolarch/dao/recordset.h>

#include "row_set.h"

namespace prolarch::dao {
namespace {

[[noreturn]] void ThrowNoCurrent() { throw DaoError(jet::kNoCurrentRecord, "No current record."); }

}  // namespace

Recordset::Recordset(std::shared_ptr<RowSet> rows, RecordsetType type) : rows_(std::move(rows)), type_(type) {
  for (size_t p = 0; p < rows_->Size(); ++p)
    if (!rows_->deleted[p]) {
      position_ = static_cast<int64_t>(p);
      return;
    }
}

void Recordset::GoTo(int64_t position) {
  CancelUpdate();
  position_ = position;
  cachedPosition_ = -1;  // a row that becomes current is read afresh
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::Close() {
  rows_.reset();
  editMode_ = EditMode::None;
}

bool Recordset::IsOpen() const noexcept { return rows_ != nullptr; }

RowSet& Recordset::Rows() const {
  if (!rows_) throw DaoError(jet::kObjectClosed, "Object invalid or no longer set: the recordset is closed.");
  rows_->connection->Handle();  // the database must still be open
  return *rows_;
}

bool Recordset::Updatable() const { return type_ == RecordsetType::Dynaset && !Rows().baseTable.empty(); }

bool Recordset::Bof() const { return Rows().liveCount == 0 || position_ < 0; }
bool Recordset::Eof() const { return Rows().liveCount == 0 || position_ >= static_cast<int64_t>(Rows().Size()); }
int32_t Recordset::RecordCount() const { return static_cast<int32_t>(Rows().liveCount); }

void Recordset::RequireCurrent() const {
  if (Bof() || Eof()) ThrowNoCurrent();
}

void Recordset::RequireUpdatable() const {
  if (!Updatable()) throw DaoError(jet::kReadOnly, "Cannot update. Database or object is read-only.");
}

namespace {

// The next live position from `from` in direction `step`, or the end in that direction
// (-1 or size).
int64_t NextLive(const RowSet& rows, int64_t from, int step) {
  const auto size = static_cast<int64_t>(rows.Size());
  for (int64_t p = from; p >= 0 && p < size; p += step)
    if (!rows.deleted[static_cast<size_t>(p)]) return p;
  return step > 0 ? size : -1;
}

}  // namespace

void Recordset::MoveFirst() {
  if (Rows().liveCount == 0) ThrowNoCurrent();
  GoTo(NextLive(Rows(), 0, 1));
}

void Recordset::MoveLast() {
  if (Rows().liveCount == 0) ThrowNoCurrent();
  GoTo(NextLive(Rows(), static_cast<int64_t>(Rows().Size()) - 1, -1));
}

void Recordset::MoveNext() {
  if (Eof()) ThrowNoCurrent();
  GoTo(NextLive(Rows(), position_ + 1, 1));
}

void Recordset::MovePrevious() {
  if (Bof()) ThrowNoCurrent();
  GoTo(NextLive(Rows(), position_ - 1, -1));
}

void Recordset::Move(int32_t rows) {
  if (rows == 0) {
    RequireCurrent();
    return;
  }
  for (int32_t i = 0; i < rows; ++i) MoveNext();
  for (int32_t i = 0; i > rows; --i) MovePrevious();
}

bool Recordset::Find(std::string_view criteria, std::span<const Value> values, int64_t from, int step) {
  RowSet& rows = Rows();
  CancelUpdate();
  const int64_t found = rows.FindFrom(criteria, values, from, step);
  noMatch_ = found < 0;
  if (!noMatch_) GoTo(found);
  return !noMatch_;
}

bool Recordset::FindFirst(std::string_view criteria, std::span<const Value> values) {
  return Find(criteria, values, 0, 1);
}
bool Recordset::FindLast(std::string_view criteria, std::span<const Value> values) {
  return Find(criteria, values, static_cast<int64_t>(Rows().Size()) - 1, -1);
}
bool Recordset::FindNext(std::string_view criteria, std::span<const Value> values) {
  return Find(criteria, values, position_ + 1, 1);
}
bool Recordset::FindPrevious(std::string_view criteria, std::span<const Value> values) {
  return Find(criteria, values, position_ - 1, -1);
}
bool Recordset::FindFirst(std::string_view criteria, std::initializer_list<Value> values) {
  return FindFirst(criteria, std::span<const Value>(values.begin(), values.size()));
}
bool Recordset::FindLast(std::string_view criteria, std::initializer_list<Value> values) {
  return FindLast(criteria, std::span<const Value>(values.begin(), values.size()));
}
bool Recordset::FindNext(std::string_view criteria, std::initializer_list<Value> values) {
  return FindNext(criteria, std::span<const Value>(values.begin(), values.size()));
}
bool Recordset::FindPrevious(std::string_view criteria, std::initializer_list<Value> values) {
  return FindPrevious(criteria, std::span<const Value>(values.begin(), values.size()));
}

const std::vector<FieldInfo>& Recordset::Fields() const { return Rows().fields; }

bool Recordset::FieldExists(std::string_view name) const { return Rows().fieldByName.find(name) != Rows().fieldByName.end(); }

size_t Recordset::FieldIndex(std::string_view name) const {
  // Loops set and read the fields in the same order row after row: try the one after the last.
  const auto& fields = Rows().fields;
  if (nextField_ < fields.size() && SameName{}(fields[nextField_].name, name)) return nextField_++;
  const auto& byName = Rows().fieldByName;
  const auto it = byName.find(name);
  if (it == byName.end()) throw DaoError(jet::kItemNotFound, "Item not found in this collection: " + std::string(name) + ".");
  nextField_ = it->second + 1;
  return it->second;
}

const std::vector<Value>& Recordset::CurrentValues() const {
  RequireCurrent();
  // A table's row is read once each time it becomes current; the copy taken at the open of
  // another row each time, as a clone may have changed it.
  if (cachedPosition_ != position_) {
    cachedPosition_ = -1;
    Rows().ReadRow(static_cast<size_t>(position_), cached_);
    if (Rows().tableMode) cachedPosition_ = position_;
  }
  return cached_;
}

Value Recordset::Field(std::string_view name) const { return Field(static_cast<int32_t>(FieldIndex(name))); }

Value Recordset::Field(int32_t index) const {
  const RowSet& rows = Rows();
  if (index < 0 || static_cast<size_t>(index) >= rows.fields.size())
    throw DaoError(jet::kItemNotFound, "Item not found in this collection: field " + std::to_string(index) + ".");
  if (editMode_ != EditMode::None) return buffer_[static_cast<size_t>(index)];
  if (rows.tableMode) return CurrentValues()[static_cast<size_t>(index)];
  if (rows.liveCount == 0 || position_ < 0 || position_ >= static_cast<int64_t>(rows.Size())) ThrowNoCurrent();
  return rows.ReadCopiedValue(static_cast<size_t>(position_), static_cast<size_t>(index));
}

void Recordset::SetField(std::string_view name, const Value& value) {
  const size_t index = FieldIndex(name);
  if (editMode_ == EditMode::None)
    throw DaoError(jet::kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  RowSet& rows = Rows();
  if (rows.baseColumns[index].empty())
    throw DaoError(jet::kFieldNotUpdatable, "Field '" + rows.fields[index].name + "' cannot be updated.");
  buffer_[index] = rows.ConvertForField(index, value);
  changed_[index] = true;
}

void Recordset::AddNew() {
  RequireUpdatable();
  buffer_.assign(Rows().fields.size(), Value());
  changed_.assign(Rows().fields.size(), false);
  editMode_ = EditMode::Adding;
}

void Recordset::Edit() {
  RequireUpdatable();
  RequireCurrent();
  buffer_ = CurrentValues();
  changed_.assign(Rows().fields.size(), false);
  editMode_ = EditMode::Editing;
}

void Recordset::Update() {
  RowSet& rows = Rows();
  switch (editMode_) {
    case EditMode::None: throw DaoError(jet::kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    case EditMode::Adding: lastModified_ = static_cast<int64_t>(rows.Insert(buffer_, changed_)); break;
    case EditMode::Editing:
      rows.UpdateRow(static_cast<size_t>(position_), buffer_, changed_);
      lastModified_ = position_;
      break;
  }
  editMode_ = EditMode::None;
  cachedPosition_ = -1;
}

void Recordset::CancelUpdate() {
  editMode_ = EditMode::None;
  buffer_.clear();
  changed_.clear();
}

void Recordset::Delete() {
  RequireUpdatable();
  RequireCurrent();
  CancelUpdate();
  if (Rows().deleted[static_cast<size_t>(position_)]) throw DaoError(jet::kRecordDeleted, "Record is deleted.");
  Rows().DeleteRow(static_cast<size_t>(position_));
  cachedPosition_ = -1;
}

Bookmark Recordset::LastModified() const {
  if (lastModified_ < 0) throw DaoError(jet::kInvalidBookmark, "No record has been added or changed.");
  return {Rows().id, lastModified_};
}

Bookmark Recordset::GetBookmark() const {
  RequireCurrent();
  return {Rows().id, position_};
}

void Recordset::SetBookmark(const Bookmark& bookmark) {
  RowSet& rows = Rows();
  if (bookmark.rowSet != rows.id || bookmark.position < 0 || bookmark.position >= static_cast<int64_t>(rows.Size()))
    throw DaoError(jet::kInvalidBookmark, "Not a valid bookmark.");
  GoTo(bookmark.position);
}

Recordset Recordset::Clone() const {
  Recordset clone(rows_, type_);
  Rows();
  clone.position_ = -1;
  return clone;
}

void Recordset::Requery() {
  CancelUpdate();
  *this = Recordset(Rows().Reopen(), type_);
}

}  // namespace prolarch::dao
