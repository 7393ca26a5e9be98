#pragma once
#include <optional>

#include <prolarch/dao/database.h>

#include "versions/version_context.h"

namespace pgmedit::versions {

// Save As an older release (3.0, 2.82 or 2.77): the open database's file becomes a database of
// that release's schema, made from its template. Before anything is written the user is told
// what the release cannot hold and may cancel; nodes of several sites with one node number are
// refused. True when the file now has the older schema: `db` is then closed and emptied. False,
// with the database open and its file as it was, when the save did not happen (the user has
// been told why, but for a missing file or a version that is none of the three).
bool SaveAsVersion(std::optional<prolarch::dao::Database>& db, double version, const VersionContext& context);

}  // namespace pgmedit::versions
