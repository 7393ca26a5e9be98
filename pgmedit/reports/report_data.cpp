#include "report_data.h"

#include <algorithm>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

#include "names.h"

namespace pgmedit::reports {

namespace dao = prolarch::dao;

size_t ReportData::IndexOf(std::string_view field) const {
  const auto found = std::find_if(fields.begin(), fields.end(), [&](const std::string& f) { return SameName(f, field); });
  return static_cast<size_t>(found - fields.begin());
}

namespace {

ReportStatus Check(const Definition& definition, const std::vector<dao::FieldInfo>& available, const std::string& dataFile,
                   const std::vector<const SelectionFormula*>& formulas) {
  for (const std::string& field : definition.Fields()) {
    const bool present = std::any_of(available.begin(), available.end(),
                                     [&](const dao::FieldInfo& info) { return SameName(info.name, field); });
    if (!present)
      return ReportStatus::Failure(ReportError::DataSource, "The table or query " + definition.source + " of " + dataFile +
                                                                " has no field " + field + ".");
  }
  for (const SelectionFormula* formula : formulas) {
    if (!formula->selection) continue;
    if (const auto error = CheckFields(*formula->selection, definition.source, available))
      return ReportStatus::Failure(ReportError::Formula, DescribeFormulaError(formula->text, *error));
  }
  return {};
}

std::string QueryText(const Definition& definition, const std::vector<const SelectionFormula*>& formulas,
                      std::vector<dao::Value>& values) {
  std::string sql = "SELECT ";
  const std::vector<std::string> fields = definition.Fields();
  for (size_t i = 0; i < fields.size(); ++i) sql += (i ? ", " : "") + Bracketed(fields[i]);
  sql += " FROM " + Bracketed(definition.source);
  std::string where;
  for (const SelectionFormula* formula : formulas) {
    if (!formula->selection) continue;
    where += (where.empty() ? " WHERE (" : " AND (") + formula->selection->sql + ")";
    values.insert(values.end(), formula->selection->values.begin(), formula->selection->values.end());
  }
  sql += where;
  std::vector<std::string> order;
  if (definition.group) order.push_back(*definition.group);
  order.insert(order.end(), definition.sort.begin(), definition.sort.end());
  for (size_t i = 0; i < order.size(); ++i) sql += (i ? ", " : " ORDER BY ") + Bracketed(order[i]);
  return sql;
}

}  // namespace

ReportStatus ReadRows(const Definition& definition, const std::string& dataFile, const SelectionFormula& selection,
                      const SelectionFormula& groupSelection, ReportData& data) {
  const std::vector<const SelectionFormula*> formulas = {&definition.selection, &selection, &groupSelection};
  std::optional<dao::Database> db;
  try {
    db = dao::Database::Open(dataFile, {.mode = dao::OpenMode::Shared, .readOnly = true});
  } catch (const dao::DaoError& error) {
    return ReportStatus::Failure(ReportError::DataFile, "Cannot open the data file " + dataFile + ": " + error.Description());
  }
  try {
    if (!db->TableExists(definition.source))
      return ReportStatus::Failure(ReportError::DataSource,
                                   "The data file " + dataFile + " has no table or query " + definition.source + ".");
    if (ReportStatus status = Check(definition, db->Fields(definition.source), dataFile, formulas); !status.Ok())
      return status;
    std::vector<dao::Value> values;
    const std::string sql = QueryText(definition, formulas, values);
    dao::Recordset rows = db->OpenRecordset(sql, dao::RecordsetType::Snapshot, values);
    data.fields = definition.Fields();
    data.rows.clear();
    const auto width = static_cast<int32_t>(data.fields.size());
    for (; !rows.Eof(); rows.MoveNext()) {
      std::vector<dao::Value>& row = data.rows.emplace_back();
      row.reserve(data.fields.size());
      for (int32_t i = 0; i < width; ++i) row.push_back(rows.Field(i));
    }
  } catch (const dao::DaoError& error) {
    return ReportStatus::Failure(ReportError::DataSource, "Cannot read the report's rows from " + dataFile + ": " +
                                                              error.Description());
  }
  return {};
}

}  // namespace pgmedit::reports
