#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <prolarch/platform/printing.h>

#include "formula.h"

// A report definition: one text file per template, read line by line (the format is described
// in README.md beside this file).
namespace pgmedit::reports {

// How a value prints: as stored, as a number (right-aligned in a column), "Yes" or "No" for a
// Yes/No, the date or the time part of a date/time, a number times a factor, the text a TEXTS
// list gives for it, or a text with what a comparison of texts counts shown (EXACT).
struct ValueFormat {
  enum class Kind { Text, Number, YesNo, Date, Time, Times, Texts, Exact };
  Kind kind = Kind::Text;
  int32_t factor = 1;  // Times
  std::string texts;   // Texts: the name of the list
  friend bool operator==(const ValueFormat&, const ValueFormat&) = default;
};

// A field and its format; a value made of several prints them one after the other, a blank
// between them.
struct FieldPart {
  std::string field;
  ValueFormat format;
  friend bool operator==(const FieldPart&, const FieldPart&) = default;
};

struct Column {
  std::string heading;
  std::string field;
  double widthMm = 0;
  ValueFormat format;
};

// One line of a page or group header: a fixed text, a named formula's text, or a caption
// followed by fields' values (of the first row of the page or of the group).
struct HeaderLine {
  enum class Kind { Text, Formula, Field };
  Kind kind = Kind::Text;
  std::string text;  // the fixed text, or the fields' caption
  std::string name;  // the formula
  std::vector<FieldPart> fields;
};

// Texts for stored values (TEXTS): a value prints as the text of its entry; "" stands for an
// empty value, "*" for any value no other entry names. A value without an entry prints as stored.
struct ValueTexts {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;
};

// A field of a linked table that must hold the report row's value of the same field, or a given
// value.
struct LinkMatch {
  std::string field;
  std::optional<prolarch::dao::Value> value;
  friend bool operator==(const LinkMatch&, const LinkMatch&) = default;
};

// A table of a data file whose first row that matches a row of the report lends that row its
// fields, named "<name>.<field>" in the definition (LINK).
struct Link {
  std::string name;
  int32_t dataFile = 0;
  std::string table;
  std::vector<LinkMatch> match;
};

// The settings of one record, by section: each a caption and its value (SECTION, SETTING).
struct Setting {
  std::string caption;
  std::vector<FieldPart> fields;
};

struct Section {
  std::string heading;
  std::vector<Setting> settings;
};

struct FormulaDefault {
  std::string name;
  std::string text;
};

struct Definition {
  std::string title;
  int32_t dataFile = 0;
  std::string source;  // a table or saved query of that data file
  prolarch::ui::PageFormat page;
  // The rows the report keeps whatever a run selects (SELECTION): a run's formulas narrow them.
  SelectionFormula selection;
  std::vector<FormulaDefault> formulas;
  std::vector<HeaderLine> pageHeader;
  std::vector<std::string> sort;
  std::optional<std::string> group;
  std::vector<HeaderLine> groupHeader;
  std::vector<Column> columns;
  // A record report prints each row as settings by section instead of columns.
  std::vector<Section> sections;
  std::vector<ValueTexts> texts;
  std::vector<Link> links;
  std::optional<std::string> groupCount;  // caption of the row count under each group
  std::optional<std::string> totalCount;  // caption of the row count at the end

  // Every field that the report reads from its source, each once, in the order the definition
  // names them (the links' match fields last).
  std::vector<std::string> Fields() const;
  // The link whose name a field name begins with ("<name>.<field>"), if any.
  const Link* LinkOf(std::string_view field) const;
  // The fields a link lends, as the definition names them, each once.
  std::vector<std::string> LinkedFields(const Link& link) const;
  // A list of texts by its name.
  const ValueTexts* TextsNamed(std::string_view name) const;
};

struct DefinitionError {
  int32_t line = 0;  // from 1; 0 for the file as a whole
  std::string reason;
};

struct LoadedDefinition {
  std::optional<Definition> definition;
  DefinitionError error;
};

LoadedDefinition ParseDefinition(std::string_view text);

// The usable width of a page between its margins, in millimetres.
double PrintableWidthMm(const prolarch::ui::PageFormat& page);

inline constexpr double kMarginMm = 15.0;
inline constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace pgmedit::reports
