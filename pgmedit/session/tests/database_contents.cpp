#include "database_contents.h"

#include <cstdint>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>

using prolarch::dao::Database;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

std::vector<std::vector<Value>> DatabaseContents(const std::string& path) {
  Database db = Database::Open(path, {.readOnly = true});
  std::vector<std::vector<Value>> contents;
  std::vector<std::string> tables;
  for (Recordset schema =
           db.OpenRecordset("SELECT type, name, sql FROM sqlite_master ORDER BY type, name", RecordsetType::Snapshot);
       !schema.Eof(); schema.MoveNext()) {
    contents.push_back({schema.Field(0), schema.Field(1), schema.Field(2)});
    if (schema.Field(0).AsTextOr("") == "table") tables.push_back(schema.Field(1).AsTextOr(""));
  }
  for (const std::string& table : tables) {
    Recordset rows = db.OpenRecordset("SELECT * FROM [" + table + "] ORDER BY 1, 2", RecordsetType::Snapshot);
    const auto columns = static_cast<int32_t>(rows.Fields().size());
    for (; !rows.Eof(); rows.MoveNext()) {
      std::vector<Value> row{table};
      for (int32_t c = 0; c < columns; ++c) row.push_back(rows.Field(c));
      contents.push_back(std::move(row));
    }
  }
  return contents;
}
