#include "session/check_results.h"

#include <prolarch/dao/sql_names.h>

namespace pgmedit {

void ClearCheckResults(prolarch::dao::Database& db) {
  prolarch::dao::Transaction transaction(db);
  for (const char* table : {"DaErrors", "Device Errors", "Associations", "AnnunciatorErrors"})
    db.Execute("DELETE FROM " + prolarch::dao::QuoteName(table));
  transaction.Commit();
}

}  // namespace pgmedit
