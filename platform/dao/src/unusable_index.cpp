#include "unusable_index.h"

#include <string>
#include <vector>

#include "row_set.h"
#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

enum class Need { Collation, Function };

struct Lacking {
  Need need;
  std::string name;
};

std::optional<Lacking> WhatIsLacking(std::string_view message) {
  const struct {
    std::string_view prefix;
    Need need;
  } kinds[] = {{"no such collation sequence: ", Need::Collation},
               {"unknown function: ", Need::Function},
               {"no such function: ", Need::Function},
               {"unsafe use of ", Need::Function}};
  for (const auto& kind : kinds) {
    if (!message.starts_with(kind.prefix)) continue;
    std::string_view name = message.substr(kind.prefix.size());
    if (name.ends_with("()")) name.remove_suffix(2);
    return Lacking{kind.need, std::string(name)};
  }
  return std::nullopt;
}

std::string Unquoted(const SqlToken& token) {
  if (token.kind == SqlToken::Kind::String && token.text.size() >= 2)
    return std::string(token.text.substr(1, token.text.size() - 2));
  return token.Name();
}

// Whether the index's statement names the collation after a COLLATE, or calls the function.
bool Needs(std::string_view indexSql, const Lacking& lacking) {
  const std::vector<SqlToken> tokens = TokenizeSql(indexSql);
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const bool named = lacking.need == Need::Collation
                           ? tokens[i].IsWord("COLLATE") && SameName{}(Unquoted(tokens[i + 1]), lacking.name)
                           : SameName{}(tokens[i].Name(), lacking.name) && tokens[i + 1].IsPunct('(');
    if (named) return true;
  }
  return false;
}

struct IndexName {
  std::string index;
  std::string table;
};

// The first index of the file's own schema that needs what is lacking.
std::optional<IndexName> IndexNeeding(sqlite3* db, const Lacking& lacking) {
  sqlite3_stmt* indexes = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, tbl_name, sql FROM main.sqlite_schema WHERE type = 'index' AND sql IS NOT NULL",
                         -1, &indexes, nullptr) != SQLITE_OK)
    return std::nullopt;
  std::optional<IndexName> found;
  const auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(indexes, column))); };
  while (!found && sqlite3_step(indexes) == SQLITE_ROW)
    if (Needs(text(2), lacking)) found = IndexName{text(0), text(1)};
  sqlite3_finalize(indexes);
  return found;
}

}  // namespace

std::optional<DaoError> UnusableIndexError(sqlite3* db, std::string_view message) {
  const std::optional<Lacking> lacking = WhatIsLacking(message);
  if (!db || !lacking) return std::nullopt;
  const std::optional<IndexName> index = IndexNeeding(db, *lacking);
  if (!index) return std::nullopt;
  const char* file = sqlite3_db_filename(db, "main");
  return DaoError(jet::kOperationNotSupported,
                  "The database '" + std::string(file ? file : "") + "' holds an index that this program cannot use: [" +
                      index->index + "] on [" + index->table + "] needs the " +
                      (lacking->need == Need::Collation ? "collation sequence '" : "function '") + lacking->name +
                      "', which this program does not have.");
}

}  // namespace prolarch::dao
