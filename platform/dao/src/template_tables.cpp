#include <prolarch/dao/template_tables.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/schema_objects.h>
#include <prolarch/dao/sql_names.h>

#include <algorithm>
#include <array>
#include <vector>

#include "connection.h"
#include "row_set.h"

namespace prolarch::dao {
namespace {

// The tables in which SQLite's planner finds statistics, whichever release of it wrote them.
constexpr std::array<const char*, 4> kStatisticsTables = {"sqlite_stat1", "sqlite_stat2", "sqlite_stat3",
                                                          "sqlite_stat4"};

bool IsStatistics(const SchemaObject& object) {
  return object.type == "table" && std::any_of(kStatisticsTables.begin(), kStatisticsTables.end(),
                                               [&](const char* name) { return SameName{}(object.name, name); });
}

// A table of the template: not one of SQLite's own.
bool IsTemplateTable(const SchemaObject& object) {
  return object.type == "table" && object.sql && !SameName{}(object.name.substr(0, 7), "sqlite_");
}

const SchemaObject* Find(const std::vector<SchemaObject>& objects, std::string_view type, std::string_view name) {
  const auto found = std::find_if(objects.begin(), objects.end(), [&](const SchemaObject& object) {
    return object.type == type && SameName{}(object.name, name);
  });
  return found == objects.end() ? nullptr : &*found;
}

std::vector<const SchemaObject*> UniqueIndexesOn(const std::vector<SchemaObject>& objects, std::string_view table) {
  std::vector<const SchemaObject*> indexes;
  for (const SchemaObject& object : objects)
    if (object.type == "index" && object.sql && SameName{}(object.table, table) && MakesUniqueIndex(*object.sql))
      indexes.push_back(&object);
  return indexes;
}

// How the file's unique indexes on `table` differ from the template's; nothing when they do not.
std::optional<std::string> UniqueIndexDifference(const std::vector<SchemaObject>& file,
                                                 const std::vector<SchemaObject>& wanted, std::string_view table) {
  const std::vector<const SchemaObject*> theirs = UniqueIndexesOn(file, table);
  const std::vector<const SchemaObject*> ours = UniqueIndexesOn(wanted, table);
  const auto holds = [](const std::vector<const SchemaObject*>& indexes, const SchemaObject& index) {
    return std::any_of(indexes.begin(), indexes.end(), [&](const SchemaObject* other) {
      return SameName{}(other->name, index.name) && SameDefinition(*other->sql, *index.sql);
    });
  };
  for (const SchemaObject* index : theirs)
    if (!holds(ours, *index)) return "has a unique index of its own, [" + index->name + "]";
  for (const SchemaObject* index : ours)
    if (!holds(theirs, *index)) return "lacks the template's unique index [" + index->name + "]";
  return std::nullopt;
}

}  // namespace

std::optional<TableDifference> MatchTemplateTables(Database& db, const DatabaseTemplate& databaseTemplate) {
  const std::vector<SchemaObject> file = ReadSchema(db);
  const std::vector<SchemaObject>& wanted = databaseTemplate.Schema();
  for (const SchemaObject& table : wanted) {
    if (!IsTemplateTable(table)) continue;
    const SchemaObject* held = Find(file, "table", table.name);
    if (!held || !held->sql) return TableDifference{table.name, "is not in the file"};
    if (!SameDefinition(*held->sql, *table.sql))
      return TableDifference{table.name, "is not defined as the template defines it"};
    if (std::optional<std::string> how = UniqueIndexDifference(file, wanted, table.name))
      return TableDifference{table.name, *how};
  }
  const auto statistics = std::find_if(file.begin(), file.end(), IsStatistics);
  if (statistics == file.end()) return std::nullopt;
  if (db.IsReadOnly())
    return TableDifference{statistics->name, "holds planner statistics of its own, and the file cannot be written"};
  Transaction transaction(db);
  for (const char* table : kStatisticsTables) db.Execute(std::string("DROP TABLE IF EXISTS main.") + table);
  transaction.Commit();
  // The connection keeps what it read of the statistics until it reads the schema again.
  db.Execute("PRAGMA writable_schema = RESET");
  return std::nullopt;
}

void PrepareTemplateTableWrites(Database& db, const DatabaseTemplate& databaseTemplate) {
  for (const SchemaObject& table : databaseTemplate.Schema()) {
    if (!IsTemplateTable(table)) continue;
    const Statement insert(*db.GetConnection(), "INSERT INTO main." + QuoteName(table.name) + " DEFAULT VALUES");
  }
}

void RemakeTemplateTable(Database& db, const DatabaseTemplate& databaseTemplate, std::string_view table) {
  const std::string& definition = databaseTemplate.Definition(table);
  db.Execute("DROP TABLE IF EXISTS main." + QuoteName(table));
  // The template's statement already holds the rules of its declared types: it runs as it stands.
  db.GetConnection()->Run(definition);
}

}  // namespace prolarch::dao
