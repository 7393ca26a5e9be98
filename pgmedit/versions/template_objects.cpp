#include "versions/template_objects.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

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
using prolarch::dao::Value;

using prolarch::dao::SchemaObject;

// The objects that a bring-up makes the template's, by name, and the saved queries by name with
// their statement and parameter names.
struct Objects {
  std::map<std::string, SchemaObject> schema;  // views, triggers and the indexes made by a statement
  std::map<std::string, std::pair<Value, Value>> queries;
};

bool IsOwned(const SchemaObject& object) {
  // An index without a statement belongs to its table's key or unique rule.
  return object.type == "view" || object.type == "trigger" || (object.type == "index" && object.sql);
}

// The step of the bring-up at work, named when it fails.
struct Step {
  std::string object;
};

Objects Owned(const std::vector<SchemaObject>& schema) {
  Objects objects;
  for (const SchemaObject& object : schema)
    if (IsOwned(object)) objects.schema[object.name] = object;
  return objects;
}

Objects OfTemplate(const prolarch::dao::DatabaseTemplate& databaseTemplate) {
  Objects objects = Owned(databaseTemplate.Schema());
  for (const prolarch::dao::SavedQueryRow& row : databaseTemplate.SavedQueries())
    objects.queries[row.name] = {row.sql, row.parameters};
  return objects;
}

Objects Read(Database& db, Step& step) {
  step.object = "sqlite_schema";
  Objects objects = Owned(prolarch::dao::ReadSchema(db));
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
    if (held == wanted.schema.end() || !(held->second == object)) return name;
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
    return held != wanted.schema.end() && held->second == object;
  };
  // What is not the template's goes first. A view dropped takes its triggers with it.
  std::set<std::string> dropped;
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

BringUp BringUpTemplateObjects(Database& db, const prolarch::dao::DatabaseTemplate& databaseTemplate) {
  const Objects wanted = OfTemplate(databaseTemplate);
  Step step;
  try {
    const Objects file = Read(db, step);
    if (!Difference(file, wanted)) return {TemplateObjects::Current, {}, {}};
    prolarch::dao::Transaction transaction(db);
    Write(db, file, wanted, step);
    // What was written is held against the template before it counts.
    step.object.clear();
    if (const auto differs = Difference(Read(db, step), wanted))
      return {TemplateObjects::Failed, *differs, "it is not as the template has it after it was written"};
    step.object.clear();
    transaction.Commit();
    return {TemplateObjects::BroughtUp, {}, {}};
  } catch (const DaoError& error) {
    return {TemplateObjects::Failed, step.object, error.Description()};
  }
}

}  // namespace pgmedit::versions
