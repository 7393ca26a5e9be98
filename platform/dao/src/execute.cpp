#include "execute.h"

#include <prolarch/dao/error.h>

#include "row_set.h"
#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

PreparedAction PrepareAction(Connection& connection, std::string_view sql) {
  std::string_view rest;
  Statement statement = connection.Prepare(sql, &rest);
  if (statement.IsEmpty()) throw DaoError(jet::kSyntaxError, "Syntax error: the statement is empty.");
  for (const auto& token : TokenizeSql(rest))
    if (!token.IsPunct(';')) throw DaoError(jet::kCharactersAfterEnd, "Characters found after end of SQL statement.");
  return {std::move(statement)};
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
  // SQLite's running total counts every row inserted, changed or deleted, by the statement and by
  // the triggers it fired: a statement that left it as it was changed no rows, whatever it is (the
  // count of the last change stays behind a statement that defines tables, for one).
  const int64_t total = sqlite3_total_changes64(db) - totalBefore;
  if (total == 0) return 0;
  // A change made through a view is made by its INSTEAD OF trigger, which SQLite counts only in
  // the running total.
  const int64_t own = sqlite3_changes64(db);
  return static_cast<int32_t>(own > 0 ? own : total);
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
  // A view of the programs' own stands in front of a table of the file with the same name.
  if (!starFromOne || connection.ViewNamed(tokens[3].Name())) return source;
  source.table = connection.TableNamed(tokens[3].Name());
  return source;
}

}  // namespace prolarch::dao
