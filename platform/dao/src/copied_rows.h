#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <prolarch/dao/value.h>

#include "statement.h"

namespace prolarch::dao {

// The rows that a recordset copied at its open, a value per field. They are kept compactly, in
// blocks of many rows with the blocks' texts side by side, so that copying a large result costs
// little memory and few allocations; a value becomes a Value again when it is read.
class CopiedRows {
public:
  // The number of values in a row; set before the first row is added.
  void SetWidth(size_t width);
  size_t Size() const { return count_; }
  // Adds a row of the statement's current values, or of `values`.
  void AddRow(const Statement& statement);
  void AddRow(std::span<const Value> values);
  Value Get(size_t row, size_t field) const;
  std::vector<Value> GetRow(size_t row) const;
  void Set(size_t row, size_t field, const Value& value);

private:
  // Left uninitialised until its row is added: a new block is not written twice.
  struct Cell {
    Value::Kind kind;
    uint32_t length;  // of a text
    union {
      int64_t integer;
      double real;
      size_t offset;  // of a text in its block's texts
    };
  };
  struct Block {
    std::unique_ptr<Cell[]> cells;
    std::string texts;
  };
  Cell* NewRow();
  Cell& At(size_t row, size_t field) const;

  size_t width_ = 0;
  size_t rowsPerBlock_ = 1;
  size_t count_ = 0;
  std::vector<Block> blocks_;
};

}  // namespace prolarch::dao
