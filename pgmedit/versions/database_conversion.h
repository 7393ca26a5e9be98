#pragma once
#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/template_tables.h>

#include "versions/version_context.h"

// Conversion of an old-schema database into the current schema, update of one of another
// template revision, and rebuild of one of the template's revision whose tables are not the
// template's, each into a work file that then takes the file's place.
namespace pgmedit::versions {

// Done: the file now holds the template's schema and `db` is closed. Declined (the user chose not
// to go on) and Failed (failed or stopped; the user has been told): the file is exactly as it was
// and `db` stays open.
enum class [[nodiscard]] RebuildResult { Done, Declined, Failed };

// An old-schema database, with its old level in [OriginalVersion].
RebuildResult ConvertDatabase(prolarch::dao::Database& db, const VersionContext& context);
// A database of another template revision, its diagnostics included, with [OriginalVersion] 0,
// into a fresh copy of the template. The file's tables that the template lacks cannot be carried:
// the announcement names them and lets the user decline.
RebuildResult UpdateDatabase(prolarch::dao::Database& db, const VersionContext& context);
// A database of the template's version and stamp whose tables are not the template's (`difference`
// names the first that is not): rebuilt from a copy of itself, every table of the template made
// anew with every row and every column of it that the file has, the file's own tables kept as they
// are. The user is asked first, told what differs and what will be lost (current_rebuild.h).
RebuildResult RebuildCurrentDatabase(prolarch::dao::Database& db,
                                     const prolarch::dao::DatabaseTemplate& databaseTemplate,
                                     const prolarch::dao::TableDifference& difference, const VersionContext& context);

}  // namespace pgmedit::versions
