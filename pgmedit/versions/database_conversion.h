#pragma once
#include <cstdint>

#include <prolarch/dao/database.h>

#include "versions/version_context.h"

// Conversion of an old-schema database into the current schema, and update of one of another
// template revision, each into a fresh copy of the template that then takes the file's place.
namespace pgmedit::versions {

// 0 when converted: the file now holds the current schema, with the old level in
// [OriginalVersion], and `db` is closed. 2 when failed or stopped (the user has been told): the
// file is exactly as it was and `db` stays open.
int16_t ConvertDatabase(prolarch::dao::Database& db, const VersionContext& context);
// 0 when updated, 2 on failure. This release refuses: the database is not changed.
int16_t UpdateDatabase(prolarch::dao::Database& db, const VersionContext& context);

}  // namespace pgmedit::versions
