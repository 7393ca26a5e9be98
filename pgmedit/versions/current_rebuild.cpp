#include "versions/current_rebuild.h"

#include <string>
#include <vector>

#include <prolarch/dao/schema_objects.h>
#include <prolarch/dao/sql_names.h>

#include "versions/own_parts.h"
#include "versions/table_copy.h"
#include "versions/template_objects.h"

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DatabaseTemplate;
using prolarch::dao::QuoteName;
using prolarch::dao::SameSqlName;
using prolarch::dao::SchemaObject;

constexpr char kTemplateAlias[] = "template";

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "[" : ", [") + name + "]";
  return text;
}

// How the file's table differs from the template's, as a clause after the table's name.
std::string HowItDiffers(Database& file, const DatabaseTemplate& databaseTemplate, const std::string& table,
                         const std::vector<OwnColumn>& ownColumns, const std::vector<SchemaObject>& ownObjects) {
  if (!file.TableExists(table)) return "is missing";
  std::vector<std::string> extra;
  for (const OwnColumn& column : ownColumns)
    if (SameSqlName(column.table, table)) extra.push_back(column.column);
  if (!extra.empty())
    return std::string(extra.size() == 1 ? "has a column" : "has columns") + " that this release does not have (" +
           Listed(extra) + ")";
  std::vector<std::string> lacking;
  for (const std::string& column : databaseTemplate.Columns(table))
    if (!file.FieldExists(table, column)) lacking.push_back(column);
  if (!lacking.empty())
    return std::string(lacking.size() == 1 ? "lacks a column" : "lacks columns") + " that this release has (" +
           Listed(lacking) + ")";
  for (const SchemaObject& object : ownObjects)
    if (object.type == "index" && SameSqlName(object.table, table) && prolarch::dao::MakesUniqueIndex(*object.sql))
      return "has an index of its own, [" + object.name + "], that lets each value in only once";
  return "has its columns declared otherwise (their types, rules or key), or lacks an index that keeps its rows "
         "unique";
}

// Every column of the template's table, copied where the file's table has it.
std::vector<ColumnCopy> EveryColumnOf(const DatabaseTemplate& databaseTemplate, const std::string& table) {
  std::vector<ColumnCopy> columns;
  for (const std::string& column : databaseTemplate.Columns(table))
    columns.push_back({.destination = column, .source = column, .whenMissing = WhenMissing::Skip});
  return columns;
}

}  // namespace

bool MayRebuildCurrent(Database& file, const DatabaseTemplate& databaseTemplate,
                       const prolarch::dao::TableDifference& difference, const VersionContext& context) {
  const std::vector<OwnTable> tables = TablesOfItsOwn(file, databaseTemplate);
  const std::vector<OwnColumn> columns = ColumnsOfItsOwn(file, databaseTemplate);
  const std::vector<SchemaObject> objects = ObjectsOfItsOwn(prolarch::dao::ReadSchema(file), databaseTemplate);
  std::string text = "The database " + file.Name() +
                     " is of this release, but its tables are not laid out as this release lays them out: the table [" +
                     difference.table + "] " +
                     HowItDiffers(file, databaseTemplate, difference.table, columns, objects) +
                     ".\r\n\r\nTo open it, the editor rebuilds the file with the tables of this release and copies "
                     "every row into them, with every column that this release has.";
  if (!tables.empty())
    text += std::string(tables.size() == 1 ? " The table that this release does not have is kept as it is"
                                           : " The tables that this release does not have are kept as they are") +
            ":\r\n\r\n" + TableLines(tables);
  else
    text += "\r\n";
  if (columns.empty() && objects.empty())
    text += "\r\nNothing is lost.\r\n";
  else
    text += "\r\nThe rebuild cannot keep the following, which will be lost:\r\n\r\n" + ColumnLines(columns) +
            ObjectLines(objects);
  text += "\r\nChoose OK to rebuild the database and open it, or Cancel to leave the file as it is, unopened.";
  return context.ui.Message({.title = "Rebuild Database",
                             .text = text,
                             .buttons = prolarch::ui::Buttons::OkCancel,
                             .icon = prolarch::ui::Icon::Question}) == prolarch::ui::Answer::Ok;
}

bool RemakeTemplateTables(Database& work, Database& file, const DatabaseTemplate& databaseTemplate,
                          const VersionContext& context) {
  // The tables are made first, through the work file's own connection, before the file's connection
  // attaches it for the copies.
  std::vector<std::string> carried;
  bool templateAttached = false;
  for (const SchemaObject& table : databaseTemplate.Schema()) {
    if (!IsDataTable(table)) continue;
    const bool inFile = file.TableExists(table.name);
    prolarch::dao::RemakeTemplateTable(work, databaseTemplate, table.name);
    if (inFile) {
      carried.push_back(table.name);
      continue;
    }
    if (!templateAttached) work.Attach(databaseTemplate.Path(), kTemplateAlias, prolarch::dao::AttachAccess::ReadOnly);
    templateAttached = true;
    work.Execute("INSERT INTO main." + QuoteName(table.name) + " SELECT * FROM " + kTemplateAlias + "." +
                 QuoteName(table.name));
  }
  if (templateAttached) work.Detach(kTemplateAlias);
  {
    TableCopyFrame frame(work, file, context);
    for (const std::string& table : carried) {
      const std::string caption = "Copying " + table + " ... ";
      const std::string errorText = "The following error has occurred when copying " + table + ":";
      if (frame.Copy({.source = table,
                      .destination = table,
                      .caption = caption,
                      .errorText = errorText,
                      .columns = EveryColumnOf(databaseTemplate, table)}) != CopyResult::Copied)
        return false;
    }
  }

  const BringUp brought = BringUpTemplateObjects(work, databaseTemplate, [](const auto&) { return true; });
  if (brought.result == TemplateObjects::Failed) {
    TellStopped(context, "The database could not be rebuilt: its object [" + brought.object +
                             "] could not be made as this release makes it (" + brought.reason +
                             ").\r\n\r\nThe file has not been changed.");
    return false;
  }
  if (const auto differs = prolarch::dao::MatchTemplateTables(work, databaseTemplate)) {
    TellStopped(context, "The database could not be rebuilt: its table [" + differs->table + "] " + differs->how +
                             " after the rebuild.\r\n\r\nThe file has not been changed.");
    return false;
  }
  return true;
}

}  // namespace pgmedit::versions
