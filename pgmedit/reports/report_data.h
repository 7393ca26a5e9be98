#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/value.h>

#include "definition.h"
#include "formula.h"
#include "report_error.h"

namespace pgmedit::reports {

// The rows a report prints: the definition's fields, in the order Definition::Fields() gives,
// then those its links lend.
struct ReportData {
  std::vector<std::string> fields;
  std::vector<std::vector<prolarch::dao::Value>> rows;
  // By field: the value that the formulas give every row they keep, else Null; what a header
  // shows when no row is kept.
  std::vector<prolarch::dao::Value> fixed;

  // The position of a field in each row (names match without regard to case).
  size_t IndexOf(std::string_view field) const;
  // The field's value in a row; past the last row, the value the formulas fix.
  const prolarch::dao::Value& At(size_t row, std::string_view field) const;
};

// Opens the data file read-only, checks that it has the definition's source and fields and
// that the formulas name fields of the source, and reads the rows that the definition's own
// selection and both formulas select, ordered by the group field and then the sort fields; then
// each link's fields, from the data file the link names. The queries that sources name are
// `queries`, those of the database template as the open of the data file read it, never those a
// data file holds.
ReportStatus ReadRows(const Definition& definition, const std::map<int32_t, std::string>& dataFiles,
                      const std::shared_ptr<const prolarch::dao::ProgramQueries>& queries,
                      const SelectionFormula& selection, const SelectionFormula& groupSelection, ReportData& data);

}  // namespace pgmedit::reports
