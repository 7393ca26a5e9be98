#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/schema_objects.h>
#include <prolarch/dao/value.h>

namespace prolarch::dao {

// One row of a template's [Saved Queries] as it is stored.
struct SavedQueryRow {
  std::string name;
  Value sql;
  Value parameters;
};

// The version record of a template: [DbVersion] and [Last Update] of the first row of [Globals].
struct VersionStamp {
  Value dbVersion;
  Value lastUpdate;
};

// What the programs take from the database template that ships with them: its schema (the tables
// that a programming database of its version holds, with their columns, and its views, triggers
// and indexes), its saved queries and its version record. It is read once for each file the
// programs open and handed to every step that holds the file against it, and to every statement
// that names the template's columns: no name read from a user's file goes into SQL.
class DatabaseTemplate {
public:
  // Reads the template file; DaoError when it cannot be read.
  static std::shared_ptr<const DatabaseTemplate> Read(const std::string& path);

  const std::string& Path() const { return path_; }
  const std::vector<SchemaObject>& Schema() const { return schema_; }
  const std::vector<SavedQueryRow>& SavedQueries() const { return savedQueries_; }
  // None when the template has no version record that can be read.
  const std::optional<VersionStamp>& Stamp() const { return stamp_; }
  // The saved queries that a connection to a file held against the template runs.
  const std::shared_ptr<const ProgramQueries>& Queries() const { return queries_; }
  // The columns of the template's table of that name (without regard to case), in their order;
  // 3078 naming the table when the template has none.
  const std::vector<std::string>& Columns(std::string_view table) const;
  // The columns of its key, in the key's order (none for a table without a key); 3078 as above.
  const std::vector<std::string>& KeyColumns(std::string_view table) const;
  // Its CREATE TABLE statement; 3078 as above.
  const std::string& Definition(std::string_view table) const;

private:
  struct TableColumns {
    std::string table;
    std::string definition;
    std::vector<std::string> columns;
    std::vector<std::string> key;
  };
  const TableColumns& TableNamed(std::string_view table) const;

  std::string path_;
  std::vector<SchemaObject> schema_;
  std::vector<SavedQueryRow> savedQueries_;
  std::optional<VersionStamp> stamp_;
  std::shared_ptr<const ProgramQueries> queries_;
  std::vector<TableColumns> columns_;
};

}  // namespace prolarch::dao
