#pragma once
#include <cstdint>

#include <prolarch/dao/database.h>

// Conversion of an old-schema database and update of one of another template revision. This
// release opens neither: both tell the user why the database is refused and report failure, so
// the open flow closes the database untouched.
namespace pgmedit::versions {

// 0 when converted, 2 when failed or stopped.
int16_t ConvertDatabase(prolarch::dao::Database& db);
// 0 when updated, 2 on failure.
int16_t UpdateDatabase(prolarch::dao::Database& db);

}  // namespace pgmedit::versions
