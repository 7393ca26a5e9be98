#include <prolarch/dao/program_queries.h>

#include <prolarch/dao/database.h>

#include <algorithm>

#include "connection.h"
#include "row_set.h"
#include "sql_lexer.h"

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

template <typename Item>
const Item* Named(const std::vector<Item>& items, std::string_view name) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return SameName{}(item.name, name); });
  return found == items.end() ? nullptr : &*found;
}

}  // namespace

std::shared_ptr<const ProgramQueries> ProgramQueries::OfTemplate(const std::string& templatePath) {
  Database source = Database::Open(templatePath, {.readOnly = true});
  sqlite3* db = source.GetConnection()->Handle();
  auto queries = std::make_shared<ProgramQueries>();
  Statement views(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'view' ORDER BY rowid");
  while (views.Step()) queries->views_.push_back({views.Column(0).AsText(), views.Column(1).AsText()});
  if (source.TableExists("Saved Queries")) {
    Statement rows(db, "SELECT [Name], [SQL], [Parameters] FROM [Saved Queries] ORDER BY rowid");
    while (rows.Step())
      queries->AddQuery({rows.Column(0).AsText(), rows.Column(1).AsText(), SplitNames(rows.Column(2).AsTextOr(""))});
  }
  return queries;
}

void ProgramQueries::AddQuery(ProgramQuery query) { queries_.push_back(std::move(query)); }

void ProgramQueries::AddView(std::string_view name, std::string_view select) {
  views_.push_back({std::string(name), "CREATE VIEW " + QuoteName(name) + " AS " + std::string(select)});
}

const ProgramQuery* ProgramQueries::Query(std::string_view name) const { return Named(queries_, name); }

const ProgramView* ProgramQueries::View(std::string_view name) const { return Named(views_, name); }

}  // namespace prolarch::dao
