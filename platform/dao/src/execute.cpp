#include "execute.h"

#include <prolarch/dao/error.h>

#include "row_set.h"
#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

// Statements that change rows, whose count of affected rows the caller gets.
bool ChangesRows(std::string_view statement) {
  for (const auto& t : TokenizeSql(statement)) {
    if (t.kind != SqlToken::Kind::Word) continue;
    if (t.IsWord("INSERT") || t.IsWord("UPDATE") || t.IsWord("DELETE") || t.IsWord("REPLACE")) return true;
    if (!t.IsWord("WITH") && !t.IsWord("RECURSIVE")) return false;
  }
  return false;
}

PreparedAction PrepareAction(Connection& connection, std::string_view sql) {
  std::string_view rest;
  Statement statement = connection.Prepare(sql, &rest);
  if (statement.IsEmpty()) throw DaoError(jet::kSyntaxError, "Syntax error: the statement is empty.");
  for (const auto& token : TokenizeSql(rest))
    if (!token.IsPunct(';')) throw DaoError(jet::kCharactersAfterEnd, "Characters found after end of SQL statement.");
  return {std::move(statement), ChangesRows(sql)};
}

}  // namespace

int32_t ExecuteStatement(Connection& connection, std::string_view sql, std::span<const Value> parameters) {
  const auto action = connection.Actions().Take(sql, [&] { return PrepareAction(connection, sql); });
  Statement& statement = action->statement;
  if (statement.ColumnCount() > 0 && statement.IsReadOnly())
    throw DaoError(jet::kCannotExecuteSelect, "Cannot execute a select query.");
  statement.BindAll(parameters);
  sqlite3* db = connection.Handle();
  const int64_t totalBefore = sqlite3_total_changes64(db);
  while (statement.Step()) {
  }
  if (!action->changesRows) return 0;
  // A change made through a view is made by its INSTEAD OF trigger, which SQLite counts only in
  // the running total.
  const int64_t changed = sqlite3_changes64(db) > 0 ? sqlite3_changes64(db) : sqlite3_total_changes64(db) - totalBefore;
  return static_cast<int32_t>(changed);
}

RecordsetSource SourceFor(Connection& connection, std::string_view sql, std::span<const Value> parameters) {
  RecordsetSource source{{}, std::string(sql), {parameters.begin(), parameters.end()}, {}};
  const auto tokens = TokenizeSql(sql);
  const auto isName = [&](size_t i) {
    return i < tokens.size() &&
           (tokens[i].kind == SqlToken::Kind::Word || tokens[i].kind == SqlToken::Kind::QuotedName);
  };
  const bool starFromOne = tokens.size() >= 4 && tokens[0].IsWord("SELECT") && tokens[1].IsPunct('*') &&
                           tokens[2].IsWord("FROM") && isName(3) &&
                           (tokens.size() == 4 || tokens[4].IsWord("WHERE") || tokens[4].IsWord("ORDER") ||
                            tokens[4].IsWord("LIMIT") || tokens[4].IsPunct(';'));
  if (!starFromOne) return source;
  Statement kind(connection.Handle(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  kind.Bind(1, Value(tokens[3].Name()));
  if (kind.Step()) source.table = kind.Column(0).AsText();
  return source;
}

}  // namespace prolarch::dao
