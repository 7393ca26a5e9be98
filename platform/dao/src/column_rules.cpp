#include "column_rules.h"

#include <prolarch/dao/error.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "declared_type.h"
#include "rule_names.h"
#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

using Tokens = std::vector<SqlToken>;

// The shape of the text; a date that does not exist (February 30th, hour 24) comes back changed
// from SQLite's date arithmetic and so fails the rule too.
constexpr std::string_view kDateTimePattern =
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'";

bool IsConstraintWord(const SqlToken& t) {
  for (std::string_view w : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                             "REFERENCES", "GENERATED", "AS"})
    if (t.IsWord(w)) return true;
  return false;
}

std::string Rule(int32_t number, std::string_view field, const std::string& expression) {
  return " CONSTRAINT " + QuoteName(RuleName(number, field)) + " CHECK (" + expression + ")";
}

// What to append to one column definition (tokens [first, last)).
std::string ColumnAdditions(std::string_view sql, const Tokens& tokens, size_t first, size_t last,
                            bool inTableKey) {
  const std::string field = tokens[first].Name();
  const std::string c = QuoteName(field);
  size_t typeEnd = first + 1;
  int depth = 0;
  while (typeEnd < last && (depth > 0 || !IsConstraintWord(tokens[typeEnd]))) {
    if (tokens[typeEnd].IsPunct('(')) ++depth;
    if (tokens[typeEnd].IsPunct(')')) --depth;
    ++typeEnd;
  }
  const std::string_view declared =
      typeEnd > first + 1 ? sql.substr(tokens[first + 1].begin, tokens[typeEnd - 1].end - tokens[first + 1].begin)
                          : std::string_view();
  const DeclaredType type = ParseDeclaredType(declared);
  const auto has = [&](std::string_view word) {
    return std::any_of(tokens.begin() + static_cast<ptrdiff_t>(first), tokens.begin() + static_cast<ptrdiff_t>(last),
                       [&](const SqlToken& t) { return t.IsWord(word); });
  };

  std::string added;
  using Kind = DeclaredType::Kind;
  if (type.IsText() && !has("COLLATE")) added += " COLLATE NOCASE";
  switch (type.kind) {
    case Kind::Integer:
    case Kind::Long:
    case Kind::Byte:
      added += Rule(jet::kNumericOverflow, field,
                    "typeof(" + c + ") NOT IN ('integer','real') OR " + c + " BETWEEN " + std::to_string(type.Min()) +
                        " AND " + std::to_string(type.Max()));
      added += Rule(jet::kTypeConversion, field, "typeof(" + c + ") IN ('integer','null')");
      break;
    case Kind::YesNo: added += Rule(jet::kTypeConversion, field, c + " IS NULL OR " + c + " IN (-1, 0)"); break;
    case Kind::Text:
      added += Rule(jet::kTypeConversion, field, "typeof(" + c + ") IN ('text','null')");
      added += Rule(jet::kTextTooLong, field, "length(" + c + ") <= " + std::to_string(type.size));
      break;
    case Kind::Memo: added += Rule(jet::kTypeConversion, field, "typeof(" + c + ") IN ('text','null')"); break;
    case Kind::DateTime:
      added += Rule(jet::kTypeConversion, field,
                    c + " IS NULL OR (typeof(" + c + ") = 'text' AND " + c + " GLOB " + std::string(kDateTimePattern) +
                        " AND datetime(" + c + ", '+0 seconds') IS " + c + ")");
      break;
    case Kind::Single:
      added += Rule(jet::kNumericOverflow, field, "typeof(" + c + ") <> 'real' OR abs(" + c + ") <= 3.402823466e38");
      added += Rule(jet::kTypeConversion, field, "typeof(" + c + ") IN ('real','null')");
      break;
    case Kind::Double: added += Rule(jet::kTypeConversion, field, "typeof(" + c + ") IN ('real','null')"); break;
    case Kind::Other: break;
  }
  // SQLite lets a key column other than a rowid alias hold Null; the engine does not.
  const bool rowidAlias = type.kind == Kind::Long && has("PRIMARY");
  if ((inTableKey || has("PRIMARY")) && !rowidAlias) added += Rule(jet::kIndexNull, field, c + " IS NOT NULL");
  return added;
}

struct Insertion {
  size_t at;
  std::string text;
};

std::string Apply(std::string_view sql, std::vector<Insertion> insertions) {
  std::string out(sql);
  std::sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) { return a.at > b.at; });
  for (const auto& i : insertions) out.insert(i.at, i.text);
  return out;
}

// The names listed by a table rule PRIMARY KEY (a, b) in tokens [first, last).
std::vector<std::string> TableKeyNames(const Tokens& tokens, size_t first, size_t last) {
  std::vector<std::string> names;
  for (size_t i = first; i + 1 < last; ++i) {
    if (!tokens[i].IsWord("PRIMARY") || !tokens[i + 1].IsWord("KEY")) continue;
    for (size_t j = i + 2; j < last && !tokens[j].IsPunct(')'); ++j)
      if (tokens[j].kind == SqlToken::Kind::Word || tokens[j].kind == SqlToken::Kind::QuotedName)
        if (!tokens[j - 1].IsWord("COLLATE")) names.push_back(tokens[j].Name());
  }
  return names;
}

std::string CreateTable(std::string_view sql, const Tokens& tokens, size_t afterTable) {
  size_t open = afterTable;
  while (open < tokens.size() && !tokens[open].IsPunct('(')) {
    if (tokens[open].IsWord("AS")) return std::string(sql);  // CREATE TABLE ... AS SELECT: no declared types
    ++open;
  }
  // The column list: split at the commas of depth one.
  std::vector<std::pair<size_t, size_t>> parts;
  int depth = 0;
  size_t start = open + 1;
  size_t i = open;
  for (; i < tokens.size(); ++i) {
    if (tokens[i].IsPunct('(')) ++depth;
    if (tokens[i].IsPunct(')') && --depth == 0) break;
    if (depth == 1 && tokens[i].IsPunct(',')) {
      parts.emplace_back(start, i);
      start = i + 1;
    }
  }
  if (i >= tokens.size()) return std::string(sql);  // unbalanced: let SQLite report it
  parts.emplace_back(start, i);

  const auto isTableRule = [&](const std::pair<size_t, size_t>& p) {
    const SqlToken& t = tokens[p.first];
    return p.first >= p.second || t.IsWord("CONSTRAINT") || t.IsWord("PRIMARY") || t.IsWord("UNIQUE") ||
           t.IsWord("CHECK") || t.IsWord("FOREIGN");
  };
  std::vector<std::string> keyNames;
  for (const auto& p : parts)
    if (isTableRule(p)) {
      auto names = TableKeyNames(tokens, p.first, p.second);
      keyNames.insert(keyNames.end(), names.begin(), names.end());
    }
  std::vector<Insertion> insertions;
  for (const auto& p : parts) {
    if (isTableRule(p)) continue;
    const std::string field = tokens[p.first].Name();
    const bool inKey = std::any_of(keyNames.begin(), keyNames.end(), [&](const std::string& k) { return SameSqlName(k, field); });
    insertions.push_back({tokens[p.second - 1].end, ColumnAdditions(sql, tokens, p.first, p.second, inKey)});
  }
  return Apply(sql, std::move(insertions));
}

std::string AddColumn(std::string_view sql, const Tokens& tokens, size_t first) {
  size_t last = tokens.size();
  while (last > first && tokens[last - 1].IsPunct(';')) --last;
  if (last <= first) return std::string(sql);
  return Apply(sql, {{tokens[last - 1].end, ColumnAdditions(sql, tokens, first, last, false)}});
}

}  // namespace

std::string WithDeclaredTypeRules(std::string_view statement) {
  const Tokens tokens = TokenizeSql(statement);
  const auto word = [&](size_t i, std::string_view w) { return i < tokens.size() && tokens[i].IsWord(w); };
  if (word(0, "CREATE")) {
    size_t i = 1;
    if (word(i, "TEMP") || word(i, "TEMPORARY")) ++i;
    if (!word(i, "TABLE")) return std::string(statement);
    return CreateTable(statement, tokens, i + 1);
  }
  if (word(0, "ALTER") && word(1, "TABLE")) {
    // ALTER TABLE [schema.]name ADD [COLUMN] definition
    size_t i = 3;
    if (i < tokens.size() && tokens[i].IsPunct('.')) i += 2;
    if (!word(i, "ADD")) return std::string(statement);
    ++i;
    if (word(i, "COLUMN")) ++i;
    return AddColumn(statement, tokens, i);
  }
  return std::string(statement);
}

}  // namespace prolarch::dao
