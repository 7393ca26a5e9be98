#include "copied_rows.h"

#include <algorithm>

namespace prolarch::dao {

void CopiedRows::SetWidth(size_t width) {
  constexpr size_t kBlockBytes = 32 * 1024;  // well under the allocator's threshold for memory of its own
  width_ = width;
  rowsPerBlock_ = std::max<size_t>(1, kBlockBytes / (std::max<size_t>(1, width) * sizeof(Cell)));
}

CopiedRows::Cell* CopiedRows::NewRow() {
  if (count_ % rowsPerBlock_ == 0) {
    // The texts of a block take about as much room as those of the one before.
    const size_t textBytes = blocks_.empty() ? 0 : blocks_.back().texts.size();
    blocks_.push_back({std::make_unique_for_overwrite<Cell[]>(rowsPerBlock_ * width_), {}});
    blocks_.back().texts.reserve(textBytes);
  }
  return &At(count_++, 0);
}

CopiedRows::Cell& CopiedRows::At(size_t row, size_t field) const {
  return blocks_[row / rowsPerBlock_].cells[row % rowsPerBlock_ * width_ + field];
}

namespace {

void StoreText(std::string& texts, size_t& offset, uint32_t& length, std::string_view text) {
  offset = texts.size();
  length = static_cast<uint32_t>(text.size());
  texts.append(text);
}

}  // namespace

void CopiedRows::AddRow(const Statement& statement) {
  Cell* cells = NewRow();
  Block& block = blocks_.back();
  for (size_t f = 0; f < width_; ++f) {
    Cell& cell = cells[f];
    const int column = static_cast<int>(f);
    switch (statement.ColumnType(column)) {
      case SQLITE_NULL: cell.kind = Value::Kind::Null; break;
      case SQLITE_INTEGER:
        cell.kind = Value::Kind::Integer;
        cell.integer = statement.ColumnInt64(column);
        break;
      case SQLITE_FLOAT:
        cell.kind = Value::Kind::Real;
        cell.real = statement.ColumnDouble(column);
        break;
      default:
        cell.kind = Value::Kind::Text;
        StoreText(block.texts, cell.offset, cell.length, statement.ColumnText(column));
        break;
    }
  }
}

void CopiedRows::AddRow(std::span<const Value> values) {
  NewRow();
  for (size_t f = 0; f < width_; ++f) Set(count_ - 1, f, values[f]);
}

void CopiedRows::Set(size_t row, size_t field, const Value& value) {
  Cell& cell = At(row, field);
  cell.kind = value.GetKind();
  switch (cell.kind) {
    case Value::Kind::Null: break;
    case Value::Kind::Integer: cell.integer = value.AsInt64(); break;
    case Value::Kind::Real: cell.real = value.AsDouble(); break;
    case Value::Kind::Text:
      // A text set again takes new room; the block's old text stays unused until the rows go.
      StoreText(blocks_[row / rowsPerBlock_].texts, cell.offset, cell.length, value.TextView());
      break;
  }
}

Value CopiedRows::Get(size_t row, size_t field) const {
  const Cell& cell = At(row, field);
  switch (cell.kind) {
    case Value::Kind::Null: return Value();
    case Value::Kind::Integer: return Value(cell.integer);
    case Value::Kind::Real: return Value(cell.real);
    case Value::Kind::Text:
      return Value(std::string_view(blocks_[row / rowsPerBlock_].texts).substr(cell.offset, cell.length));
  }
  return Value();
}

std::vector<Value> CopiedRows::GetRow(size_t row) const {
  std::vector<Value> values;
  values.reserve(width_);
  for (size_t f = 0; f < width_; ++f) values.push_back(Get(row, f));
  return values;
}

}  // namespace prolarch::dao
