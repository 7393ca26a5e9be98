#include "versions/own_parts.h"

#include <algorithm>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::QuoteName;
using prolarch::dao::SameSqlName;
using prolarch::dao::SchemaObject;

bool HasTable(const std::vector<SchemaObject>& schema, const std::string& name) {
  return std::any_of(schema.begin(), schema.end(),
                     [&](const SchemaObject& object) { return IsDataTable(object) && SameSqlName(object.name, name); });
}

// A table in which a virtual table of the file keeps its data: named after it, "<name>_data".
bool KeepsAVirtualTable(const std::vector<SchemaObject>& schema, const std::string& name) {
  return std::any_of(schema.begin(), schema.end(), [&](const SchemaObject& object) {
    return IsDataTable(object) && object.sql->starts_with("CREATE VIRTUAL TABLE") && name.size() > object.name.size() &&
           name[object.name.size()] == '_' && SameSqlName(name.substr(0, object.name.size()), object.name);
  });
}

// The first value of a count over the file, or none when the file does not let it be counted (a
// virtual table whose module this program does not run).
std::optional<int64_t> Count(Database& db, const std::string& sql) {
  try {
    return db.OpenRecordset(sql, prolarch::dao::RecordsetType::Snapshot).Field(0).AsInt64();
  } catch (const DaoError&) {
    return std::nullopt;
  }
}

std::string Counted(const std::optional<int64_t>& count, const char* one, const char* many) {
  if (!count) return {};
  if (*count == 0) return std::string(" (no ") + many + ")";
  return " (" + std::to_string(*count) + " " + (*count == 1 ? one : many) + ")";
}

}  // namespace

bool IsDataTable(const SchemaObject& object) {
  return object.type == "table" && object.sql && !SameSqlName(object.name.substr(0, 7), "sqlite_");
}

std::vector<OwnTable> TablesOfItsOwn(Database& db, const prolarch::dao::DatabaseTemplate& databaseTemplate) {
  const std::vector<SchemaObject> schema = prolarch::dao::ReadSchema(db);
  std::vector<OwnTable> tables;
  for (const SchemaObject& object : schema) {
    if (!IsDataTable(object) || HasTable(databaseTemplate.Schema(), object.name) || KeepsAVirtualTable(schema, object.name))
      continue;
    tables.push_back({object.name, Count(db, "SELECT count(*) FROM main." + QuoteName(object.name))});
  }
  return tables;
}

std::vector<OwnColumn> ColumnsOfItsOwn(Database& db, const prolarch::dao::DatabaseTemplate& databaseTemplate) {
  const std::vector<SchemaObject> schema = prolarch::dao::ReadSchema(db);
  std::vector<OwnColumn> columns;
  for (const SchemaObject& table : databaseTemplate.Schema()) {
    if (!IsDataTable(table) || !HasTable(schema, table.name)) continue;
    const std::vector<std::string>& wanted = databaseTemplate.Columns(table.name);
    for (const prolarch::dao::FieldInfo& field : db.Fields(table.name)) {
      if (std::any_of(wanted.begin(), wanted.end(), [&](const std::string& name) { return SameSqlName(name, field.name); }))
        continue;
      columns.push_back({table.name, field.name,
                         Count(db, "SELECT count(" + QuoteName(field.name) + ") FROM main." + QuoteName(table.name))});
    }
  }
  return columns;
}

std::string TableLines(const std::vector<OwnTable>& tables) {
  std::string lines;
  for (const OwnTable& table : tables)
    lines += "    the table [" + table.name + "]" + Counted(table.rows, "row", "rows") + "\r\n";
  return lines;
}

std::string ColumnLines(const std::vector<OwnColumn>& columns) {
  std::string lines;
  for (const OwnColumn& column : columns)
    lines += "    the column [" + column.column + "] of [" + column.table + "]" +
             Counted(column.values, "value", "values") + "\r\n";
  return lines;
}

std::string ObjectLines(const std::vector<SchemaObject>& objects) {
  std::string lines;
  for (const SchemaObject& object : objects) {
    lines += "    the " + object.type + " [" + object.name + "]";
    if (object.type != "view") lines += " on [" + object.table + "]";
    lines += "\r\n";
  }
  return lines;
}

}  // namespace pgmedit::versions
