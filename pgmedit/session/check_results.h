#pragma once

#include <prolarch/dao/database.h>

namespace pgmedit {

// Empties the tables that the program check fills. Raises DaoError.
void ClearCheckResults(prolarch::dao::Database& db);

}  // namespace pgmedit
