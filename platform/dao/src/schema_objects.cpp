#include <prolarch/dao/schema_objects.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>

#include <algorithm>

#include "connection.h"
#include "sql_lexer.h"
#include "statement.h"

namespace prolarch::dao {
namespace {

// Words and names compare without regard to case, a name whatever its quotes; every other token
// (texts, numbers, punctuation) as written. A bare word never equals a quoted name: one may be a
// keyword where the other is a name.
bool SameToken(const SqlToken& a, const SqlToken& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case SqlToken::Kind::Word: return SameSqlName(a.text, b.text);
    case SqlToken::Kind::QuotedName: return SameSqlName(a.Name(), b.Name());
    default: return a.text == b.text;
  }
}

}  // namespace

std::vector<SchemaObject> ReadSchema(Database& db) {
  Statement rows(*db.GetConnection(), "SELECT type, name, tbl_name, sql FROM main.sqlite_schema ORDER BY rowid");
  std::vector<SchemaObject> objects;
  while (rows.Step()) {
    const Value sql = rows.Column(3);
    objects.push_back({rows.Column(0).AsTextOr(""), rows.Column(1).AsTextOr(""), rows.Column(2).AsTextOr(""),
                       sql.IsNull() ? std::nullopt : std::optional<std::string>(sql.AsText())});
  }
  return objects;
}

bool SameDefinition(std::string_view a, std::string_view b) {
  if (a == b) return true;
  return std::ranges::equal(TokenizeSql(a), TokenizeSql(b), SameToken);
}

bool HasRowIds(Database& db, std::string_view table) {
  Statement find(*db.GetConnection(), "SELECT sql FROM main.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
  find.Bind(1, Value(table));
  if (!find.Step())
    throw DaoError(jet::kObjectNotFound, "The database engine cannot find the table '" + std::string(table) + "'.");
  const std::vector<SqlToken> tokens = TokenizeSql(find.Column(0).AsTextOr(""));
  // WITHOUT ROWID closes the statement, beside STRICT in either order.
  for (size_t i = tokens.size() >= 4 ? tokens.size() - 4 : 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].IsWord("WITHOUT") && tokens[i + 1].IsWord("ROWID")) return false;
  return true;
}

bool MakesUniqueIndex(std::string_view sql) {
  const std::vector<SqlToken> tokens = TokenizeSql(sql);
  return tokens.size() > 2 && tokens[0].IsWord("CREATE") && tokens[1].IsWord("UNIQUE");
}

}  // namespace prolarch::dao
