#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prolarch::dao {

// A saved query that takes parameters or changes rows: its statement, and its parameters' names
// in the order in which callers set them by position (":name" in the statement).
struct ProgramQuery {
  std::string name;
  std::string sql;
  std::vector<std::string> parameters;
};

// A saved query that programs open as a row source: a view, by its CREATE VIEW statement.
struct ProgramView {
  std::string name;
  std::string sql;
};

// The saved queries that the programs run by name: those of the database template that ships
// with them, or of their code. A database file is data from outside: the queries, views and
// triggers it holds are never run. A connection opened with these runs their views as views of
// its own (temporary ones), which stand in front of any object of the same name in the file.
class ProgramQueries {
public:
  // The queries of a template: database_template.h.
  void AddQuery(ProgramQuery query);
  // A view named `name` that gives the rows of `select`.
  void AddView(std::string_view name, std::string_view select);
  // A view as a template stores it, by its CREATE VIEW statement.
  void AddStoredView(ProgramView view);

  // By name, without regard to case; null when there is none.
  const ProgramQuery* Query(std::string_view name) const;
  const ProgramView* View(std::string_view name) const;
  const std::vector<ProgramView>& Views() const { return views_; }

private:
  std::vector<ProgramQuery> queries_;
  std::vector<ProgramView> views_;
};

}  // namespace prolarch::dao
