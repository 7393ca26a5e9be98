#include <prolarch/dao/refused_rows.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>

#include <vector>

#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

// The expression of the CHECK rule named `rule` in the definition; nothing when it has none.
std::optional<std::string> RuleExpression(std::string_view definition, std::string_view rule) {
  const std::vector<SqlToken> tokens = TokenizeSql(definition);
  for (size_t i = 0; i + 3 < tokens.size(); ++i) {
    if (!tokens[i].IsWord("CONSTRAINT") || tokens[i + 1].Name() != rule || !tokens[i + 2].IsWord("CHECK") ||
        !tokens[i + 3].IsPunct('('))
      continue;
    int depth = 0;
    for (size_t close = i + 3; close < tokens.size(); ++close) {
      if (tokens[close].IsPunct('(')) ++depth;
      if (tokens[close].IsPunct(')') && --depth == 0)
        return std::string(definition.substr(tokens[i + 3].end, tokens[close].begin - tokens[i + 3].end));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FirstRefusedRow(Database& db, const DaoError& refusal, std::string_view definition,
                                           std::string_view rows, std::span<const Value> parameters,
                                           std::span<const std::string> key) {
  std::string columns;
  for (const std::string& column : key) columns += (columns.empty() ? "" : ", ") + QuoteName(column);
  const std::optional<std::string> rule = RuleExpression(definition, refusal.Rule());
  if (columns.empty() || refusal.Rule().empty() || !rule) return std::nullopt;
  // A rule holds unless its expression is false: Null passes, as SQLite judges it.
  const Recordset refused = db.OpenRecordset("SELECT " + columns + " FROM (" + std::string(rows) +
                                                 ") WHERE NOT coalesce((" + *rule + "), 1) LIMIT 1",
                                             RecordsetType::Snapshot, parameters);
  if (refused.Eof()) return std::nullopt;
  std::string named;
  for (size_t c = 0; c < key.size(); ++c)
    named += (c ? ", [" : "[") + key[c] + "] " + refused.Field(static_cast<int32_t>(c)).AsTextOr("Null");
  return named;
}

}  // namespace prolarch::dao
