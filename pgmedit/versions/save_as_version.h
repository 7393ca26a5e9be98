#pragma once
#include <optional>

#include <prolarch/dao/database.h>

namespace pgmedit::versions {

// Save As an older release (3.0, 2.82 or 2.77): rewrites the open database's file in that release's
// schema and closes it (the slot is emptied). True when the file now has the older schema; false,
// with the database left open, when the save did not happen (the operation tells the user why).
// Until the older schemas' export is built this saves nothing and answers false.
bool SaveAsVersion(std::optional<prolarch::dao::Database>& db, double version);

}  // namespace pgmedit::versions
