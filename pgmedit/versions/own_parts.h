#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/schema_objects.h>

// What a database file holds beyond the template's tables, as the user is told of it before an
// operation keeps it or loses it: the file's own tables, the columns of its own on the template's
// tables, and its own views, triggers and indexes (template_objects.h). Names come from the file:
// they go into statements quoted, and into the boxes as they are.
namespace pgmedit::versions {

struct OwnTable {
  std::string name;
  std::optional<int64_t> rows;  // none when they cannot be counted
};

struct OwnColumn {
  std::string table;
  std::string column;
  std::optional<int64_t> values;  // those that are not Null; none when they cannot be counted
};

// A table of a file or of the template that is not one of SQLite's own.
bool IsDataTable(const prolarch::dao::SchemaObject& object);

// The file's tables that the template lacks, in the file's order: neither SQLite's own tables nor
// those in which a virtual table of the file keeps its data (they go with it). Failures to read the
// file's schema raise DaoError.
std::vector<OwnTable> TablesOfItsOwn(prolarch::dao::Database& db, const prolarch::dao::DatabaseTemplate& databaseTemplate);

// The columns that the file's tables of the template have and the template's lack, in the template's
// order of tables. Failures raise DaoError.
std::vector<OwnColumn> ColumnsOfItsOwn(prolarch::dao::Database& db,
                                       const prolarch::dao::DatabaseTemplate& databaseTemplate);

// The lines of a box that list them, each indented and ended: "    the table [Site Notes] (6 rows)",
// "    the column [Install Note] of [QX7391 Device Data] (340 values)", "    the index [By Label] on
// [QX7391 Device Data]", "    the view [Open Points]".
std::string TableLines(const std::vector<OwnTable>& tables);
std::string ColumnLines(const std::vector<OwnColumn>& columns);
std::string ObjectLines(const std::vector<prolarch::dao::SchemaObject>& objects);

}  // namespace pgmedit::versions
