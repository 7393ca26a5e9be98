#include <prolarch/dao/program_queries.h>

#include <algorithm>

#include "row_set.h"
#include "sql_lexer.h"

namespace prolarch::dao {
namespace {

template <typename Item>
const Item* Named(const std::vector<Item>& items, std::string_view name) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return SameName{}(item.name, name); });
  return found == items.end() ? nullptr : &*found;
}

}  // namespace

void ProgramQueries::AddQuery(ProgramQuery query) { queries_.push_back(std::move(query)); }

void ProgramQueries::AddStoredView(ProgramView view) { views_.push_back(std::move(view)); }

void ProgramQueries::AddView(std::string_view name, std::string_view select) {
  views_.push_back({std::string(name), "CREATE VIEW " + QuoteName(name) + " AS " + std::string(select)});
}

const ProgramQuery* ProgramQueries::Query(std::string_view name) const { return Named(queries_, name); }

const ProgramView* ProgramQueries::View(std::string_view name) const { return Named(views_, name); }

}  // namespace prolarch::dao
