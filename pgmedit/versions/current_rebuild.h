#pragma once
#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/template_tables.h>

#include "versions/version_context.h"

// The two steps of the rebuild of a file of the template's version and stamp whose tables are not
// the template's (database_conversion.h): the question that tells the user what differs, what is
// kept and what will be lost, and the remaking of the template's tables in a copy of the file.
namespace pgmedit::versions {

// Asks, with the file held, whether to rebuild it: names the file, says what differs in words a
// technician reads (`difference` is the first table that differs), which tables of the file's own
// are kept as they are, and what cannot be kept (the columns and the views, triggers and indexes of
// the file's own on the template's tables). True for OK. Failures to read the file raise DaoError.
bool MayRebuildCurrent(prolarch::dao::Database& file, const prolarch::dao::DatabaseTemplate& databaseTemplate,
                       const prolarch::dao::TableDifference& difference, const VersionContext& context);

// Makes every table of the template anew in `work` (a copy of the held `file`) and copies into it
// every row of the file's table of that name, with every column of the template's that the file's
// has (the others get the template's defaults); a table that the file lacks gets the template's
// rows. The file's other tables stay as they are, with their indexes and triggers; the template's
// views, triggers, indexes and saved queries are brought up, the file's own removed, and the tables
// are held against the template's. False after telling the user why it stopped (a row that a rule
// refuses is named). Other failures raise DaoError.
bool RemakeTemplateTables(prolarch::dao::Database& work, prolarch::dao::Database& file,
                          const prolarch::dao::DatabaseTemplate& databaseTemplate, const VersionContext& context);

}  // namespace pgmedit::versions
