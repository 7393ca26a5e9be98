#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/platform/printing.h>

#include "formula.h"

// A report definition: one text file per template, read line by line (the format is described
// in README.md beside this file).
namespace pgmedit::reports {

enum class ColumnFormat { Text, Number, YesNo };

struct Column {
  std::string heading;
  std::string field;
  double widthMm = 0;
  ColumnFormat format = ColumnFormat::Text;
};

// One line of a page or group header: a fixed text, a named formula's text, or a caption
// followed by a field's value (of the first row of the page or of the group).
struct HeaderLine {
  enum class Kind { Text, Formula, Field };
  Kind kind = Kind::Text;
  std::string text;  // the fixed text, or the field's caption
  std::string name;  // the formula or the field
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
  std::optional<std::string> groupCount;  // caption of the row count under each group
  std::optional<std::string> totalCount;  // caption of the row count at the end

  // Every field that the report reads, each once, in the order the definition names them.
  std::vector<std::string> Fields() const;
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
