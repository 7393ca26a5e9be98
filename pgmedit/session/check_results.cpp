#include "session/check_results.h"

namespace pgmedit {

void ClearCheckResults(prolarch::dao::Database& db) {
  prolarch::dao::Transaction transaction(db);
  for (const char* table : {"DaErrors", "Device Errors", "Associations", "AnnunciatorErrors"})
    db.Execute("DELETE FROM [" + std::string(table) + "]");
  transaction.Commit();
}

}  // namespace pgmedit
