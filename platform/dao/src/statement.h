#pragma once
#include <sqlite3.h>

#include <prolarch/dao/value.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace prolarch::dao {

class Connection;
class TransactionFailure;

// One prepared SQLite statement of a connection. Failures raise DaoError; while the connection's
// transaction is failed (transaction_failure.h), every run fails with the error that ended it.
class Statement {
public:
  // Prepares the first statement of `sql`; Sql() and Tail() give its text and the text after it,
  // as views into `sql`. An empty text (only blanks or comments) prepares nothing: IsEmpty().
  Statement(const Connection& connection, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;

  bool IsEmpty() const noexcept { return stmt_ == nullptr; }
  std::string_view Tail() const noexcept { return tail_; }
  std::string_view Sql() const noexcept { return sql_; }

  int ParameterCount() const;
  // The name of parameter `index` (1-based) without its sigil, empty for a bare "?".
  std::string ParameterName(int index) const;
  // Binds every parameter in order; fewer values than parameters is error 3061 (a parameter
  // is never left Null by omission), more is 3001.
  void BindAll(std::span<const Value> values);
  void Bind(int index, const Value& value);
  // The same for a value that stays as it is until the statement's next run: its text is not copied.
  void BindKept(int index, const Value& value);
  // Binds the value of `column` of `from`'s current row.
  void BindColumn(int index, const Statement& from, int column);

  // Runs to the next row: true for a row, false when done.
  bool Step();
  void Reset();
  bool IsReadOnly() const;

  int ColumnCount() const;
  std::string ColumnName(int column) const;
  // The declared type of a column that comes straight from a table, else empty.
  std::string ColumnDeclaredType(int column) const;
  Value Column(int column) const;
  // The column's storage class (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_NULL; anything else is read
  // as text) and its value without a conversion.
  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  int64_t ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string_view ColumnText(int column) const;
  // The table and column that a result column shows, through views; empty for an expression.
  std::pair<std::string, std::string> ColumnOrigin(int column) const;

private:
  sqlite3* db_ = nullptr;
  std::shared_ptr<TransactionFailure> transaction_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string_view sql_;
  std::string_view tail_;
};

}  // namespace prolarch::dao
