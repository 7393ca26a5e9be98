#include "versions/template_objects.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/schema_objects.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::QuoteName;
using prolarch::dao::RecordsetType;
using prolarch::dao::SameDefinition;
using prolarch::dao::SameSqlName;
using prolarch::dao::SchemaObject;
using prolarch::dao::SqlNameLess;
using prolarch::dao::Value;

using Names = std::set<std::string, SqlNameLess>;

// The objects that a bring-up makes the template's, by name, and the saved queries by name with
// their statement and parameter names.
struct Objects {
  std::map<std::string, SchemaObject, SqlNameLess> schema;  // views, triggers and the indexes made by a statement
  std::map<std::string, std::pair<Value, Value>, SqlNameLess> queries;
};

bool IsOwned(const SchemaObject& object) {
  // An index without a statement belongs to its table's key or unique rule.
  return object.type == "view" || object.type == "trigger" || (object.type == "index" && object.sql);
}

// One object in both: names by the one letter-case rule, statements by what they define.
bool SameObject(const SchemaObject& a, const SchemaObject& b) {
  return a.type == b.type && SameSqlName(a.name, b.name) && SameSqlName(a.table, b.table) &&
         a.sql.has_value() == b.sql.has_value() && (!a.sql || SameDefinition(*a.sql, *b.sql));
}

// The step of the bring-up at work, named when it fails.
struct Step {
  std::string object;
};

Objects OfTemplate(const prolarch::dao::DatabaseTemplate& databaseTemplate) {
  Objects objects;
  for (const SchemaObject& object : databaseTemplate.Schema())
    if (IsOwned(object)) objects.schema[object.name] = object;
  for (const prolarch::dao::SavedQueryRow& row : databaseTemplate.SavedQueries())
    objects.queries[row.name] = {row.sql, row.parameters};
  return objects;
}

// The file's objects that a bring-up makes the template's: all but the triggers and indexes of
// its own on its own tables, which belong to those tables.
Objects OfFile(const std::vector<SchemaObject>& schema, const Objects& wanted,
               const prolarch::dao::DatabaseTemplate& databaseTemplate) {
  Names templateTables;
  for (const SchemaObject& object : databaseTemplate.Schema())
    if (object.type == "table") templateTables.insert(object.name);
  Names ownTables;
  for (const SchemaObject& object : schema)
    if (object.type == "table" && !templateTables.contains(object.name)) ownTables.insert(object.name);
  Objects objects;
  for (const SchemaObject& object : schema) {
    if (!IsOwned(object)) continue;
    const bool staysWithItsTable =
        object.type != "view" && !wanted.schema.contains(object.name) && ownTables.contains(object.table);
    if (!staysWithItsTable) objects.schema[object.name] = object;
  }
  return objects;
}

// The objects of the file that the template does not have, by that name on that table.
std::vector<SchemaObject> OwnIn(const Objects& file, const Objects& wanted) {
  std::vector<SchemaObject> own;
  for (const auto& [name, object] : file.schema) {
    const auto held = wanted.schema.find(name);
    if (held == wanted.schema.end() || !SameSqlName(held->second.table, object.table)) own.push_back(object);
  }
  return own;
}

Objects Read(Database& db, const Objects& wanted, const prolarch::dao::DatabaseTemplate& databaseTemplate,
             Step& step) {
  step.object = "sqlite_schema";
  Objects objects = OfFile(prolarch::dao::ReadSchema(db), wanted, databaseTemplate);
  step.object = "Saved Queries";
  for (auto rows = db.OpenRecordset("SELECT [Name], [SQL], [Parameters] FROM [Saved Queries]", RecordsetType::Snapshot);
       !rows.Eof(); rows.MoveNext())
    objects.queries[rows.Field("Name").AsText()] = {rows.Field("SQL"), rows.Field("Parameters")};
  return objects;
}

// The file's own object: the connection's views of the program's own are temporary, of the same names.
std::string Drop(const std::string& name, const SchemaObject& object) {
  return "DROP " + std::string(object.type == "view" ? "VIEW" : object.type == "trigger" ? "TRIGGER" : "INDEX") +
         " IF EXISTS main." + QuoteName(name);
}

// Views first, so that their triggers find them.
int CreationOrder(const SchemaObject& object) { return object.type == "view" ? 0 : object.type == "index" ? 1 : 2; }

// The first object of the file that is not as the template has it, or nothing.
std::optional<std::string> Difference(const Objects& file, const Objects& wanted) {
  for (const auto& [name, object] : file.schema) {
    const auto held = wanted.schema.find(name);
    if (held == wanted.schema.end() || !SameObject(held->second, object)) return name;
  }
  for (const auto& [name, object] : wanted.schema)
    if (!file.schema.contains(name)) return name;
  for (const auto& [name, query] : wanted.queries) {
    const auto held = file.queries.find(name);
    if (held == file.queries.end() || held->second != query) return name;
  }
  return std::nullopt;
}

// Writes what differs; `step` names the object being written.
void Write(Database& db, const Objects& file, const Objects& wanted, Step& step) {
  const auto asWanted = [&](const std::string& name, const SchemaObject& object) {
    const auto held = wanted.schema.find(name);
    return held != wanted.schema.end() && SameObject(held->second, object);
  };
  // What is not the template's goes first. A view dropped takes its triggers with it.
  Names dropped;
  for (const auto& [name, object] : file.schema) {
    if (asWanted(name, object)) continue;
    step.object = name;
    db.Execute(Drop(name, object));
    dropped.insert(name);
  }
  for (int order = 0; order < 3; ++order)
    for (const auto& [name, object] : wanted.schema) {
      if (CreationOrder(object) != order) continue;
      const auto held = file.schema.find(name);
      const bool standing = held != file.schema.end() && !dropped.contains(name) && !dropped.contains(object.table);
      if (standing) continue;
      step.object = name;
      db.Execute(*object.sql);
    }
  for (const auto& [name, query] : wanted.queries) {
    const auto held = file.queries.find(name);
    if (held != file.queries.end() && held->second == query) continue;
    step.object = name;
    db.Execute("INSERT OR REPLACE INTO [Saved Queries] ([Name], [SQL], [Parameters]) VALUES (?, ?, ?)",
               {Value(name), query.first, query.second});
  }
}

}  // namespace

std::vector<SchemaObject> ObjectsOfItsOwn(const std::vector<SchemaObject>& fileSchema,
                                          const prolarch::dao::DatabaseTemplate& databaseTemplate) {
  const Objects wanted = OfTemplate(databaseTemplate);
  return OwnIn(OfFile(fileSchema, wanted, databaseTemplate), wanted);
}

BringUp BringUpTemplateObjects(Database& db, const prolarch::dao::DatabaseTemplate& databaseTemplate,
                               const MayRemove& mayRemove) {
  const Objects wanted = OfTemplate(databaseTemplate);
  Step step;
  try {
    const Objects file = Read(db, wanted, databaseTemplate, step);
    if (!Difference(file, wanted)) return {TemplateObjects::Current, {}, {}};
    if (const std::vector<SchemaObject> own = OwnIn(file, wanted); !own.empty() && !mayRemove(own))
      return {TemplateObjects::Declined, {}, {}};
    prolarch::dao::Transaction transaction(db);
    Write(db, file, wanted, step);
    // What was written is held against the template before it counts.
    step.object.clear();
    if (const auto differs = Difference(Read(db, wanted, databaseTemplate, step), wanted))
      return {TemplateObjects::Failed, *differs, "it is not as the template has it after it was written"};
    step.object.clear();
    transaction.Commit();
    return {TemplateObjects::BroughtUp, {}, {}};
  } catch (const DaoError& error) {
    return {TemplateObjects::Failed, step.object, error.Description()};
  }
}

}  // namespace pgmedit::versions
