#pragma once
#include <prolarch/dao/database.h>

#include "versions/version_context.h"

// Conversion of an old-schema database into the current schema, and update of one of another
// template revision, each into a fresh copy of the template that then takes the file's place.
namespace pgmedit::versions {

// Done: the file now holds the template's schema and `db` is closed. Failed (failed or stopped;
// the user has been told): the file is exactly as it was and `db` stays open.
enum class [[nodiscard]] RebuildResult { Done, Failed };

// An old-schema database, with its old level in [OriginalVersion].
RebuildResult ConvertDatabase(prolarch::dao::Database& db, const VersionContext& context);
// A database of another template revision, its diagnostics included, with [OriginalVersion] 0.
RebuildResult UpdateDatabase(prolarch::dao::Database& db, const VersionContext& context);

}  // namespace pgmedit::versions
