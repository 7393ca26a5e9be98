#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/value.h>

#include "definition.h"
#include "formula.h"
#include "report_error.h"

namespace pgmedit::reports {

// The rows a report prints: the definition's fields, in the order Definition::Fields() gives.
struct ReportData {
  std::vector<std::string> fields;
  std::vector<std::vector<prolarch::dao::Value>> rows;

  // The position of a field in each row (names match without regard to case).
  size_t IndexOf(std::string_view field) const;
};

// Opens the data file read-only, checks that it has the definition's source and fields and
// that the formulas name fields of the source, and reads the rows that the definition's own
// selection and both formulas select, ordered by the group field and then the sort fields.
ReportStatus ReadRows(const Definition& definition, const std::string& dataFile, const SelectionFormula& selection,
                      const SelectionFormula& groupSelection, ReportData& data);

}  // namespace pgmedit::reports
