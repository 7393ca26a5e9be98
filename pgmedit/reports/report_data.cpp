#include "report_data.h"

#include <algorithm>
#include <map>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>

#include "names.h"

namespace pgmedit::reports {

namespace dao = prolarch::dao;

size_t ReportData::IndexOf(std::string_view field) const {
  const auto found = std::find_if(fields.begin(), fields.end(), [&](const std::string& f) { return SameName(f, field); });
  return static_cast<size_t>(found - fields.begin());
}

const dao::Value& ReportData::At(size_t row, std::string_view field) const {
  static const dao::Value kNull;
  const size_t index = IndexOf(field);
  const std::vector<dao::Value>& values = row < rows.size() ? rows[row] : fixed;
  return index < values.size() ? values[index] : kNull;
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
  for (size_t i = 0; i < fields.size(); ++i) sql += (i ? ", " : "") + dao::QuoteName(fields[i]);
  sql += " FROM " + dao::QuoteName(definition.source);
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
  for (size_t i = 0; i < order.size(); ++i) sql += (i ? ", " : " ORDER BY ") + dao::QuoteName(order[i]);
  return sql;
}

ReportStatus OpenReadOnly(const std::string& dataFile, const std::shared_ptr<const dao::ProgramQueries>& queries,
                          std::optional<dao::Database>& db) {
  try {
    db = dao::Database::Open(dataFile, {.mode = dao::OpenMode::Shared, .readOnly = true, .queries = queries});
    return {};
  } catch (const dao::DaoError& error) {
    return ReportStatus::Failure(ReportError::DataFile, "Cannot open the data file " + dataFile + ": " + error.Description());
  }
}

ReportStatus ReadFailure(const std::string& dataFile, const dao::DaoError& error) {
  return ReportStatus::Failure(ReportError::DataSource,
                               "Cannot read the report's rows from " + dataFile + ": " + error.Description());
}

// A key made of the match fields' values, one text for the cache of a link's lookups.
std::string KeyText(const std::vector<dao::Value>& values) {
  std::string key;
  for (const dao::Value& value : values)
    key += std::to_string(static_cast<int>(value.GetKind())) + ":" + value.AsTextOr("") + '\x1f';
  return key;
}

// The linked table's `fields` of the rows whose match fields hold the values bound.
std::string LinkQuery(const Link& link, const std::vector<std::string>& fields) {
  std::string sql = "SELECT ";
  for (size_t i = 0; i < fields.size(); ++i) sql += (i ? ", " : "") + dao::QuoteName(fields[i]);
  sql += " FROM " + dao::QuoteName(link.table);
  for (size_t i = 0; i < link.match.size(); ++i)
    sql += (i ? " AND " : " WHERE ") + dao::QuoteName(link.match[i].field) + " = ?";
  return sql;
}

// Adds the fields that a link lends to every row: those of the first row of its table whose
// match fields hold the row's values; Nulls when there is none.
ReportStatus ReadLink(const Definition& definition, const Link& link, dao::Database& db, const std::string& dataFile,
                      ReportData& data) {
  const std::vector<std::string> lent = definition.LinkedFields(link);
  if (lent.empty()) return {};
  try {
    if (!db.TableExists(link.table))
      return ReportStatus::Failure(ReportError::DataSource,
                                   "The data file " + dataFile + " has no table or query " + link.table + ".");
    std::vector<std::string> bare;
    for (const std::string& field : lent) bare.push_back(field.substr(link.name.size() + 1));
    std::vector<std::string> needed = bare;
    for (const LinkMatch& match : link.match) needed.push_back(match.field);
    for (const std::string& field : needed)
      if (!db.FieldExists(link.table, field))
        return ReportStatus::Failure(ReportError::DataSource, "The table or query " + link.table + " of " + dataFile +
                                                                  " has no field " + field + ".");
    const std::string sql = LinkQuery(link, bare);
    std::map<std::string, std::vector<dao::Value>> found;
    for (std::vector<dao::Value>& row : data.rows) {
      std::vector<dao::Value> key;
      for (const LinkMatch& match : link.match) key.push_back(match.value ? *match.value : row[data.IndexOf(match.field)]);
      const std::string keyText = KeyText(key);
      auto values = found.find(keyText);
      if (values == found.end()) {
        std::vector<dao::Value> lentValues(bare.size());
        const bool anyNull = std::any_of(key.begin(), key.end(), [](const dao::Value& v) { return v.IsNull(); });
        if (!anyNull) {
          dao::Recordset match = db.OpenRecordset(sql, dao::RecordsetType::Snapshot, key);
          for (size_t i = 0; !match.Eof() && i < bare.size(); ++i) lentValues[i] = match.Field(static_cast<int32_t>(i));
        }
        values = found.emplace(keyText, std::move(lentValues)).first;
      }
      row.insert(row.end(), values->second.begin(), values->second.end());
    }
    data.fields.insert(data.fields.end(), lent.begin(), lent.end());
    data.fixed.resize(data.fields.size());
  } catch (const dao::DaoError& error) {
    return ReadFailure(dataFile, error);
  }
  return {};
}

// The values that the formulas fix, for the headers of a report without rows.
std::vector<dao::Value> FixedValues(const std::vector<std::string>& fields, const std::vector<const SelectionFormula*>& formulas) {
  std::vector<dao::Value> fixed(fields.size());
  for (size_t i = 0; i < fields.size(); ++i)
    for (const SelectionFormula* formula : formulas)
      if (formula->selection)
        if (std::optional<dao::Value> value = FixedValue(*formula->selection, fields[i])) fixed[i] = *value;
  return fixed;
}

}  // namespace

ReportStatus ReadRows(const Definition& definition, const std::map<int32_t, std::string>& dataFiles,
                      const std::shared_ptr<const dao::ProgramQueries>& queries, const SelectionFormula& selection,
                      const SelectionFormula& groupSelection, ReportData& data) {
  const std::vector<const SelectionFormula*> formulas = {&definition.selection, &selection, &groupSelection};
  const std::string& dataFile = dataFiles.at(definition.dataFile);
  if (!queries)
    return ReportStatus::Failure(ReportError::DataFile, "The saved queries of the database template were not read: "
                                                        "the data file " + dataFile + " cannot be read through them.");
  std::optional<dao::Database> db;
  if (ReportStatus status = OpenReadOnly(dataFile, queries, db); !status.Ok()) return status;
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
    data.fixed = FixedValues(data.fields, formulas);
  } catch (const dao::DaoError& error) {
    return ReadFailure(dataFile, error);
  }
  // Each file that links read is opened once for all of them.
  std::map<std::string, std::optional<dao::Database>> linked;
  linked[dataFile] = std::move(db);
  for (const Link& link : definition.links) {
    const auto file = dataFiles.find(link.dataFile);
    if (file == dataFiles.end() || file->second.empty())
      return ReportStatus::Failure(ReportError::DataFile, "No data file " + std::to_string(link.dataFile) +
                                                              " is set for the report's link " + link.name + ".");
    std::optional<dao::Database>& linkDb = linked[file->second];
    if (!linkDb)
      if (ReportStatus status = OpenReadOnly(file->second, queries, linkDb); !status.Ok()) return status;
    if (ReportStatus status = ReadLink(definition, link, *linkDb, file->second, data); !status.Ok()) return status;
  }
  return {};
}

}  // namespace pgmedit::reports
