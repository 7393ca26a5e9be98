#include "statement.h"

#include <prolarch/dao/error.h>

#include <utility>

#include "connection.h"
#include "sqlite_error.h"
#include "transaction_failure.h"

namespace prolarch::dao {

Statement::Statement(const Connection& connection, std::string_view sql)
    : db_(connection.Handle()), transaction_(connection.Failure()) {
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
  if (rc != SQLITE_OK) ThrowSqliteError(db_, rc, Access::Read);
  const size_t used = static_cast<size_t>(tail - sql.data());
  sql_ = sql.substr(0, used);
  tail_ = sql.substr(used);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      transaction_(other.transaction_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      sql_(other.sql_),
      tail_(other.tail_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = other.db_;
    transaction_ = other.transaction_;
    stmt_ = std::exchange(other.stmt_, nullptr);
    sql_ = other.sql_;
    tail_ = other.tail_;
  }
  return *this;
}

int Statement::ParameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

std::string Statement::ParameterName(int index) const {
  const char* name = sqlite3_bind_parameter_name(stmt_, index);
  return name ? std::string(name + 1) : std::string();
}

void Statement::BindAll(std::span<const Value> values) {
  const int count = ParameterCount();
  if (static_cast<int>(values.size()) < count)
    throw DaoError(jet::kTooFewParameters, "Too few parameters. Expected " + std::to_string(count) + ".");
  if (static_cast<int>(values.size()) > count)
    throw DaoError(jet::kInvalidArgument, "Too many parameters. Expected " + std::to_string(count) + ".");
  for (int i = 0; i < count; ++i) Bind(i + 1, values[static_cast<size_t>(i)]);
}

namespace {

int BindValue(sqlite3_stmt* statement, int index, const Value& value, sqlite3_destructor_type lifetime) {
  switch (value.GetKind()) {
    case Value::Kind::Null: return sqlite3_bind_null(statement, index);
    case Value::Kind::Integer: return sqlite3_bind_int64(statement, index, value.AsInt64());
    case Value::Kind::Real: return sqlite3_bind_double(statement, index, value.AsDouble());
    case Value::Kind::Text: {
      const std::string_view text = value.TextView();
      return sqlite3_bind_text64(statement, index, text.data(), text.size(), lifetime, SQLITE_UTF8);
    }
  }
  return SQLITE_OK;
}

}  // namespace

void Statement::Bind(int index, const Value& value) {
  CheckSqlite(db_, BindValue(stmt_, index, value, SQLITE_TRANSIENT), Access::Read);
}

void Statement::BindKept(int index, const Value& value) {
  CheckSqlite(db_, BindValue(stmt_, index, value, SQLITE_STATIC), Access::Read);
}

void Statement::BindColumn(int index, const Statement& from, int column) {
  CheckSqlite(db_, sqlite3_bind_value(stmt_, index, sqlite3_column_value(from.stmt_, column)), Access::Read);
}

bool Statement::Step() {
  transaction_->ThrowIfFailed();
  const bool inTransaction = sqlite3_get_autocommit(db_) == 0;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // A failed step leaves the statement needing a reset before it can run again.
  const Access access = IsReadOnly() ? Access::Read : Access::Write;
  sqlite3_reset(stmt_);
  const DaoError error = SqliteError(db_, rc, access);
  transaction_->NoteFailedStatement(db_, rc, inTransaction, error);
  throw error;
}

void Statement::Reset() { sqlite3_reset(stmt_); }

bool Statement::IsReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? name : "";
}

std::string Statement::ColumnDeclaredType(int column) const {
  const char* type = sqlite3_column_decltype(stmt_, column);
  return type ? type : "";
}

Value Statement::Column(int column) const {
  switch (ColumnType(column)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return Value(ColumnInt64(column));
    case SQLITE_FLOAT: return Value(ColumnDouble(column));
    default: return Value(ColumnText(column));
  }
}

std::string_view Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string_view();
}

}  // namespace prolarch::dao

namespace prolarch::dao {

std::pair<std::string, std::string> Statement::ColumnOrigin(int column) const {
  const char* table = sqlite3_column_table_name(stmt_, column);
  const char* origin = sqlite3_column_origin_name(stmt_, column);
  if (!table || !origin) return {};
  return {table, origin};
}

}  // namespace prolarch::dao
