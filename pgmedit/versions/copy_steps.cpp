#include "versions/copy_steps.h"

#include "versions/table_copy.h"

namespace pgmedit::versions {

bool RunCopiers(const std::vector<CopyStep>& steps, const VersionContext& context) {
  for (const CopyStep& step : steps) {
    if (step.copy() == CopyResult::Copied) continue;
    TellStopped(context, step.cancelled);
    return false;
  }
  return true;
}

void TellUpdateFailed(const VersionContext& context, const prolarch::dao::DaoError& error) {
  TellStopped(context, "An error occurred while updating database.\r\n\r\n" + std::string(error.Description()) +
                    "\r\n\r\nUpdate of Database Cancelled.");
}

}  // namespace pgmedit::versions
