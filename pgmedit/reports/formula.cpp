#include "formula.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include <prolarch/dao/sql_names.h>

#include "names.h"

namespace pgmedit::reports {

namespace dao = prolarch::dao;

namespace {

enum class TokenKind { End, Field, Number, Text, Word, Equal, NotEqual, Open, Close, Comma, Bad };

struct Token {
  TokenKind kind = TokenKind::End;
  size_t position = 0;  // from 1
  std::string text;     // the word, the literal's characters, or the reference's inner text
  dao::Value number;
  std::string problem;  // for Bad
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

class Lexer {
public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Next() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    Token token;
    token.position = at_ + 1;
    if (at_ == text_.size()) return token;
    const char c = text_[at_];
    if (c == '{') return Reference(token);
    if (c == '"') return Literal(token);
    if (IsDigit(c) || c == '-') return Number(token);
    if (IsLetter(c)) {
      const size_t start = at_;
      while (at_ < text_.size() && (IsLetter(text_[at_]) || IsDigit(text_[at_]) || text_[at_] == '_')) ++at_;
      token.kind = TokenKind::Word;
      token.text = std::string(text_.substr(start, at_ - start));
      return token;
    }
    ++at_;
    switch (c) {
      case '=': token.kind = TokenKind::Equal; return token;
      case '[': token.kind = TokenKind::Open; return token;
      case ']': token.kind = TokenKind::Close; return token;
      case ',': token.kind = TokenKind::Comma; return token;
      case '<':
        if (at_ < text_.size() && text_[at_] == '>') {
          ++at_;
          token.kind = TokenKind::NotEqual;
          return token;
        }
        break;
      default: break;
    }
    return Bad(token, "this character has no meaning here");
  }

private:
  static Token Bad(Token token, std::string problem) {
    token.kind = TokenKind::Bad;
    token.problem = std::move(problem);
    return token;
  }

  Token Reference(Token token) {
    const size_t close = text_.find('}', at_);
    if (close == std::string_view::npos) return Bad(token, "the field reference has no closing brace");
    token.kind = TokenKind::Field;
    token.text = std::string(text_.substr(at_ + 1, close - at_ - 1));
    at_ = close + 1;
    return token;
  }

  Token Literal(Token token) {
    std::optional<std::string> text = ReadQuotedText(text_, at_);
    if (!text) return Bad(token, "the text has no closing double quote");
    token.kind = TokenKind::Text;
    token.text = std::move(*text);
    return token;
  }

  // Digits with an optional minus sign before them and an optional fraction; the number ends at
  // the first other character, so a keyword may follow without a blank ("5And").
  Token Number(Token token) {
    const size_t start = at_;
    if (text_[at_] == '-') ++at_;
    const size_t digits = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    if (at_ == digits) return Bad(token, "a number is expected after the minus sign");
    bool fraction = false;
    if (at_ < text_.size() && text_[at_] == '.') {
      fraction = true;
      const size_t point = ++at_;
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
      if (at_ == point) return Bad(token, "digits are expected after the decimal point");
    }
    const std::string_view number = text_.substr(start, at_ - start);
    token.kind = TokenKind::Number;
    if (fraction) {
      double value = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      if (error != std::errc() || end != number.data() + number.size()) return Bad(token, "the number is out of range");
      token.number = value;
    } else {
      int64_t value = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      if (error != std::errc() || end != number.data() + number.size()) return Bad(token, "the number is out of range");
      token.number = value;
    }
    return token;
  }

  std::string_view text_;
  size_t at_ = 0;
};

bool IsKeyword(const Token& token, std::string_view keyword) {
  return token.kind == TokenKind::Word && SameName(token.text, keyword);
}

class SelectionParser {
public:
  explicit SelectionParser(std::string_view formula) : lexer_(formula) { Advance(); }

  Parsed<std::optional<Selection>> Parse() {
    Parsed<std::optional<Selection>> result;
    if (token_.kind == TokenKind::End) {
      result.value = std::optional<Selection>();
      return result;
    }
    Selection selection;
    // "Or" joins groups of comparisons joined by "And": And binds more tightly.
    std::vector<std::string> groups;
    do {
      std::vector<std::string> terms;
      do {
        if (!Comparison(selection, terms)) return Failed();
      } while (Accept("And"));
      groups.push_back(terms.size() == 1 ? terms.front() : "(" + Join(terms, " AND ") + ")");
    } while (Accept("Or"));
    if (token_.kind != TokenKind::End) return Fail("\"And\", \"Or\" or the end of the formula is expected here");
    selection.anyOr = groups.size() > 1;
    selection.sql = Join(groups, " OR ");
    result.value = std::move(selection);
    return result;
  }

private:
  static std::string Join(const std::vector<std::string>& parts, std::string_view glue) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? std::string(glue) : std::string()) + parts[i];
    return joined;
  }

  void Advance() { token_ = lexer_.Next(); }

  bool Accept(std::string_view keyword) {
    if (!IsKeyword(token_, keyword)) return false;
    Advance();
    return true;
  }

  Parsed<std::optional<Selection>> Fail(std::string reason) {
    error_ = {token_.position, std::move(reason)};
    return Failed();
  }

  Parsed<std::optional<Selection>> Failed() {
    Parsed<std::optional<Selection>> result;
    result.error = error_;
    return result;
  }

  bool Error(std::string reason) {
    error_ = {token_.position, token_.kind == TokenKind::Bad ? token_.problem : std::move(reason)};
    return false;
  }

  bool Literal(std::vector<dao::Value>& literals) {
    if (token_.kind == TokenKind::Number)
      literals.push_back(token_.number);
    else if (token_.kind == TokenKind::Text)
      literals.push_back(dao::Value(token_.text));
    else
      return Error("a number or a text in double quotes is expected here");
    Advance();
    return true;
  }

  bool Field(FieldRef& field) {
    if (token_.kind != TokenKind::Field) return Error("a field such as {Table.Field} is expected here");
    const size_t dot = token_.text.find('.');
    if (dot == std::string::npos) return Error("the field reference needs a table or query name, a dot and a field name");
    field = {token_.text.substr(0, dot), token_.text.substr(dot + 1), token_.position};
    if (!IsPlainName(field.table) || !IsPlainName(field.field)) return Error("the field reference names no valid table and field");
    Advance();
    return true;
  }

  bool Comparison(Selection& selection, std::vector<std::string>& terms) {
    reports::Comparison comparison;
    if (!Field(comparison.field)) return false;
    const std::string column = prolarch::dao::QuoteName(comparison.field.field);
    if (token_.kind == TokenKind::Equal || token_.kind == TokenKind::NotEqual) {
      comparison.equal = token_.kind == TokenKind::Equal;
      const std::string op = comparison.equal ? " = ?" : " <> ?";
      Advance();
      if (!Literal(comparison.literals)) return false;
      terms.push_back(column + op);
    } else if (IsKeyword(token_, "in")) {
      Advance();
      if (token_.kind != TokenKind::Open) return Error("\"[\" is expected after \"in\"");
      do {
        Advance();
        if (!Literal(comparison.literals)) return false;
      } while (token_.kind == TokenKind::Comma);
      if (token_.kind != TokenKind::Close) return Error("\",\" or \"]\" is expected here");
      Advance();
      std::string marks;
      for (size_t i = 0; i < comparison.literals.size(); ++i) marks += i ? ", ?" : "?";
      terms.push_back(column + " IN (" + marks + ")");
    } else {
      return Error("\"=\", \"<>\" or \"in\" is expected here");
    }
    selection.values.insert(selection.values.end(), comparison.literals.begin(), comparison.literals.end());
    selection.comparisons.push_back(std::move(comparison));
    return true;
  }

  Lexer lexer_;
  Token token_;
  FormulaError error_;
};

enum class ColumnKind { Number, Text, Either };

ColumnKind KindOf(const std::string& declaredType) {
  std::string type = declaredType;
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
  const auto has = [&](std::string_view part) { return type.find(part) != std::string::npos; };
  if (has("CHAR") || has("TEXT") || has("DATE")) return ColumnKind::Text;
  if (has("INT") || has("REAL") || has("DOUB") || has("FLOA") || has("YESNO") || has("NUM")) return ColumnKind::Number;
  return ColumnKind::Either;
}

}  // namespace

Parsed<std::optional<Selection>> ParseSelection(std::string_view formula) { return SelectionParser(formula).Parse(); }

Parsed<NamedText> ParseNamedText(std::string_view formula) {
  Lexer lexer(formula);
  const Token name = lexer.Next();
  const Token equal = lexer.Next();
  const Token text = lexer.Next();
  const Token end = lexer.Next();
  Parsed<NamedText> result;
  const auto fail = [&](const Token& at, const char* reason) {
    result.error = {at.position, at.kind == TokenKind::Bad ? at.problem : std::string(reason)};
    return result;
  };
  if (name.kind != TokenKind::Word) return fail(name, "the formula's name is expected here");
  if (equal.kind != TokenKind::Equal) return fail(equal, "\"=\" is expected after the formula's name");
  if (text.kind != TokenKind::Text) return fail(text, "a text in double quotes is expected here");
  if (end.kind != TokenKind::End) return fail(end, "the formula should end after its text");
  result.value = NamedText{name.text, text.text};
  return result;
}

std::optional<dao::Value> FixedValue(const Selection& selection, std::string_view field) {
  if (selection.anyOr) return std::nullopt;
  for (const Comparison& comparison : selection.comparisons)
    if (comparison.equal && comparison.literals.size() == 1 && SameName(comparison.field.field, field))
      return comparison.literals.front();
  return std::nullopt;
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::optional<FormulaError> CheckFields(const Selection& selection, std::string_view source,
                                        const std::vector<dao::FieldInfo>& fields) {
  for (const Comparison& comparison : selection.comparisons) {
    const FieldRef& ref = comparison.field;
    const std::string named = "{" + ref.table + "." + ref.field + "}";
    if (!SameName(ref.table, source))
      return FormulaError{ref.position, "the field " + named + " is not in this report's data " + std::string(source)};
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const dao::FieldInfo& info) { return SameName(info.name, ref.field); });
    if (field == fields.end()) return FormulaError{ref.position, "the field " + named + " is not known"};
    const ColumnKind kind = KindOf(field->declaredType);
    for (const dao::Value& literal : comparison.literals) {
      const bool isText = literal.GetKind() == dao::Value::Kind::Text;
      if (kind == ColumnKind::Number && isText) return FormulaError{ref.position, "a number is required for " + named};
      if (kind == ColumnKind::Text && !isText) return FormulaError{ref.position, "a text is required for " + named};
    }
  }
  return std::nullopt;
}

std::string DescribeFormulaError(std::string_view formula, const FormulaError& error) {
  return "Error in formula " + std::string(formula) + ": " + error.reason + " (at character " +
         std::to_string(error.position) + ").";
}

}  // namespace pgmedit::reports
