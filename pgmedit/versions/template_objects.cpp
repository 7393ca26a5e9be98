#include "versions/template_objects.h"

#include <map>
#include <utility>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

struct View {
  std::string sql;
  std::vector<std::string> triggers;
};

// Each view by name with its CREATE statement and those of its triggers.
std::map<std::string, View> Views(Database& db) {
  std::map<std::string, View> views;
  for (auto rows = db.OpenRecordset("SELECT [name], [sql] FROM sqlite_schema WHERE [type] = 'view'",
                                    RecordsetType::Snapshot);
       !rows.Eof(); rows.MoveNext())
    views[rows.Field("name").AsText()].sql = rows.Field("sql").AsText();
  for (auto rows = db.OpenRecordset("SELECT [tbl_name], [sql] FROM sqlite_schema WHERE [type] = 'trigger' ORDER BY rowid",
                                    RecordsetType::Snapshot);
       !rows.Eof(); rows.MoveNext()) {
    const auto view = views.find(rows.Field("tbl_name").AsText());
    if (view != views.end()) view->second.triggers.push_back(rows.Field("sql").AsText());
  }
  return views;
}

// Each saved query by name with its statement and parameter names.
std::map<std::string, std::pair<Value, Value>> SavedQueries(Database& db) {
  std::map<std::string, std::pair<Value, Value>> queries;
  for (auto rows = db.OpenRecordset("SELECT [Name], [SQL], [Parameters] FROM [Saved Queries]", RecordsetType::Snapshot);
       !rows.Eof(); rows.MoveNext())
    queries[rows.Field("Name").AsText()] = {rows.Field("SQL"), rows.Field("Parameters")};
  return queries;
}

std::string Bracketed(const std::string& name) { return "[" + name + "]"; }

}  // namespace

TemplateObjects BringUpTemplateObjects(Database& db, const std::string& templatePath) {
  try {
    std::map<std::string, View> templateViews;
    std::map<std::string, std::pair<Value, Value>> templateQueries;
    {
      Database source = Database::Open(templatePath, {.readOnly = true});
      templateViews = Views(source);
      templateQueries = SavedQueries(source);
    }
    const std::map<std::string, View> views = Views(db);
    const std::map<std::string, std::pair<Value, Value>> queries = SavedQueries(db);

    bool changed = false;
    prolarch::dao::Transaction transaction(db);
    for (const auto& [name, view] : templateViews) {
      const auto held = views.find(name);
      if (held != views.end() && held->second.sql == view.sql && held->second.triggers == view.triggers) continue;
      // Dropping a view drops its triggers; other views name it only when they are read.
      db.Execute("DROP VIEW IF EXISTS " + Bracketed(name));
      db.Execute(view.sql);
      for (const std::string& trigger : view.triggers) db.Execute(trigger);
      changed = true;
    }
    for (const auto& [name, query] : templateQueries) {
      const auto held = queries.find(name);
      if (held != queries.end() && held->second == query) continue;
      db.Execute("INSERT OR REPLACE INTO [Saved Queries] ([Name], [SQL], [Parameters]) VALUES (?, ?, ?)",
                 {Value(name), query.first, query.second});
      changed = true;
    }
    if (!changed) return TemplateObjects::Current;
    transaction.Commit();
    return TemplateObjects::BroughtUp;
  } catch (const DaoError&) {
    return TemplateObjects::Failed;
  }
}

}  // namespace pgmedit::versions
