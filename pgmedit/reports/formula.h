#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/value.h>

// The report formula language, as far as the editor writes it: selection formulas such as
// {Device_Query.Node ID} = 5And {Device_Query.Loop ID} in [ 1, 3, 10], and named text formulas
// such as DbNameA = "Compare File A: ...". A selection becomes an SQL condition whose values are
// bound, never spliced into the SQL text.
namespace pgmedit::reports {

struct FormulaError {
  size_t position = 0;  // the character where parsing stopped, counted from 1
  std::string reason;
};

// A field reference {Table or query.Field}.
struct FieldRef {
  std::string table;
  std::string field;
  size_t position = 0;
};

// One comparison of a field with literals: "=", "<>" (one literal) or "in [...]" (one or more).
struct Comparison {
  FieldRef field;
  std::vector<prolarch::dao::Value> literals;
  bool equal = true;  // "=" or "in"; false for "<>"
};

struct Selection {
  std::string sql;                          // over the fields' names in brackets, "?" for each value
  std::vector<prolarch::dao::Value> values;  // in the order of the "?"s
  std::vector<Comparison> comparisons;
  bool anyOr = false;  // some comparisons are joined by "Or"
};

// The value that every row the selection keeps has in `field`: a comparison "=" with it, or
// "in" with one value, joined to the others by "And" alone. Nothing when the rows may differ.
std::optional<prolarch::dao::Value> FixedValue(const Selection& selection, std::string_view field);

// A selection formula's text and what it parsed to.
struct SelectionFormula {
  std::string text;
  std::optional<Selection> selection;  // nothing selects every row
};

struct NamedText {
  std::string name;
  std::string text;
};

template <typename T>
struct Parsed {
  std::optional<T> value;
  FormulaError error;
  bool Ok() const { return value.has_value(); }
};

// A formula text that is empty or only blanks selects every row: the value holds no condition.
Parsed<std::optional<Selection>> ParseSelection(std::string_view formula);

// "Name = "text"", the text a literal with a doubled double quote for each double quote in it.
Parsed<NamedText> ParseNamedText(std::string_view formula);

// A text as a literal of the formula language: in double quotes, each double quote doubled.
std::string QuotedText(std::string_view text);

// Every field of the selection must belong to `source` (the report's table or query) and exist
// there, and each literal must be of the field's kind: a number for a number column, a text
// for a text column. Names match without regard to case.
std::optional<FormulaError> CheckFields(const Selection& selection, std::string_view source,
                                        const std::vector<prolarch::dao::FieldInfo>& fields);

// "Error in formula <formula>: <reason> (at character n)." for the report's error text.
std::string DescribeFormulaError(std::string_view formula, const FormulaError& error);

}  // namespace pgmedit::reports
