#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/sql_names.h>

namespace prolarch::dao {

// Just enough of SQL's lexical rules to find the parts of a statement: words, quoted names
// ("x", [x], `x`), string literals, numbers and single punctuation. Blanks and comments are
// skipped.
struct SqlToken {
  enum class Kind { Word, QuotedName, String, Number, Punct };
  Kind kind;
  size_t begin;  // offsets into the statement's text
  size_t end;
  std::string_view text;

  bool IsWord(std::string_view upperWord) const;
  bool IsPunct(char c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
  // A name without its quotes (doubled quotes inside undone).
  std::string Name() const;
};

std::vector<SqlToken> TokenizeSql(std::string_view sql);

}  // namespace prolarch::dao
