#include <prolarch/dao/database_template.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "connection.h"
#include "row_set.h"
#include "statement.h"

namespace prolarch::dao {
namespace {

std::vector<std::string> SplitNames(std::string_view joined) {
  std::vector<std::string> names;
  while (!joined.empty()) {
    const size_t end = std::min(joined.find(';'), joined.size());
    if (end > 0) names.emplace_back(joined.substr(0, end));
    joined.remove_prefix(std::min(end + 1, joined.size()));
  }
  return names;
}

std::optional<VersionStamp> ReadStamp(Database& db) {
  try {
    const Recordset globals = db.OpenRecordset("SELECT * FROM [Globals]", RecordsetType::Snapshot);
    if (globals.Eof()) return std::nullopt;
    return VersionStamp{globals.Field("DbVersion"), globals.Field("Last Update")};
  } catch (const DaoError&) {
    return std::nullopt;
  }
}

}  // namespace

std::shared_ptr<const DatabaseTemplate> DatabaseTemplate::Read(const std::string& path) {
  Database source = Database::Open(path, {.readOnly = true});
  const Connection& connection = *source.GetConnection();
  auto read = std::make_shared<DatabaseTemplate>();
  read->path_ = path;
  read->schema_ = ReadSchema(source);
  auto queries = std::make_shared<ProgramQueries>();
  if (source.TableExists("Saved Queries")) {
    Statement rows(connection, "SELECT [Name], [SQL], [Parameters] FROM [Saved Queries] ORDER BY rowid");
    while (rows.Step()) {
      SavedQueryRow row{rows.Column(0).AsText(), rows.Column(1), rows.Column(2)};
      queries->AddQuery({row.name, row.sql.AsTextOr(""), SplitNames(row.parameters.AsTextOr(""))});
      read->savedQueries_.push_back(std::move(row));
    }
  }
  for (const SchemaObject& object : read->schema_) {
    if (object.type == "view" && object.sql) queries->AddStoredView({object.name, *object.sql});
    if (object.type != "table" || !object.sql) continue;
    Statement columns(connection, "SELECT name, pk FROM pragma_table_info(?)");
    columns.Bind(1, Value(object.name));
    TableColumns& table = read->columns_.emplace_back(TableColumns{object.name, *object.sql, {}, {}});
    std::vector<std::pair<int64_t, std::string>> key;
    while (columns.Step()) {
      table.columns.push_back(columns.Column(0).AsText());
      if (const int64_t position = columns.Column(1).AsInt64(); position > 0) key.emplace_back(position, table.columns.back());
    }
    std::sort(key.begin(), key.end());
    for (auto& [position, column] : key) table.key.push_back(std::move(column));
  }
  read->stamp_ = ReadStamp(source);
  read->queries_ = std::move(queries);
  return read;
}

const DatabaseTemplate::TableColumns& DatabaseTemplate::TableNamed(std::string_view table) const {
  const auto found =
      std::find_if(columns_.begin(), columns_.end(), [&](const TableColumns& t) { return SameName{}(t.table, table); });
  if (found == columns_.end())
    throw DaoError(jet::kObjectNotFound,
                   "The database template " + path_ + " has no table '" + std::string(table) + "'.");
  return *found;
}

const std::vector<std::string>& DatabaseTemplate::Columns(std::string_view table) const {
  return TableNamed(table).columns;
}

const std::vector<std::string>& DatabaseTemplate::KeyColumns(std::string_view table) const {
  return TableNamed(table).key;
}

const std::string& DatabaseTemplate::Definition(std::string_view table) const { return TableNamed(table).definition; }

}  // namespace prolarch::dao
