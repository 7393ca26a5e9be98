#include "sql_lexer.h"

#include <algorithm>
#include <cctype>

namespace prolarch::dao {
namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80); }

// The end of a quoted run that starts at `i` and closes with `close`; a doubled closing
// character stands for itself.
size_t QuotedEnd(std::string_view sql, size_t i, char close) {
  for (size_t j = i + 1; j < sql.size(); ++j) {
    if (sql[j] != close) continue;
    if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) {
      ++j;
      continue;
    }
    return j + 1;
  }
  return sql.size();
}

}  // namespace

bool SqlToken::IsWord(std::string_view upperWord) const {
  if (kind != Kind::Word || text.size() != upperWord.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != upperWord[i]) return false;
  return true;
}

std::string SqlToken::Name() const {
  if (kind != Kind::QuotedName) return std::string(text);
  const char close = text.front() == '[' ? ']' : text.front();
  std::string name;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    name += text[i];
    if (close != ']' && text[i] == close) ++i;
  }
  return name;
}

std::vector<SqlToken> TokenizeSql(std::string_view sql) {
  std::vector<SqlToken> tokens;
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    size_t end = i + 1;
    SqlToken::Kind kind = SqlToken::Kind::Punct;
    if (std::isspace(static_cast<unsigned char>(c))) {
      i = end;
      continue;
    }
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      const size_t eol = sql.find('\n', i);
      i = eol == std::string_view::npos ? sql.size() : eol + 1;
      continue;
    }
    if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      const size_t close = sql.find("*/", i + 2);
      i = close == std::string_view::npos ? sql.size() : close + 2;
      continue;
    }
    if (c == '\'') {
      kind = SqlToken::Kind::String;
      end = QuotedEnd(sql, i, '\'');
    } else if (c == '"' || c == '`' || c == '[') {
      kind = SqlToken::Kind::QuotedName;
      end = QuotedEnd(sql, i, c == '[' ? ']' : c);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      kind = SqlToken::Kind::Number;
      while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '.')) ++end;
    } else if (IsWordChar(c)) {
      kind = SqlToken::Kind::Word;
      while (end < sql.size() && IsWordChar(sql[end])) ++end;
    }
    tokens.push_back({kind, i, end, sql.substr(i, end - i)});
    i = end;
  }
  return tokens;
}

std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

namespace {
unsigned char AsciiLower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}
}  // namespace

bool SameSqlName(std::string_view a, std::string_view b) noexcept {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool SqlNameLess::operator()(std::string_view a, std::string_view b) const noexcept {
  return std::ranges::lexicographical_compare(a, b, [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

}  // namespace prolarch::dao
