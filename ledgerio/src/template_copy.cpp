#include "template_copy.h"

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>

#include <prolarch/platform/debug_line.h>
#include "file_in_use.h"

namespace ledgerio {

using prolarch::dao::DaoError;

bool CreateFromTemplate(const std::string& templatePath, const std::string& target) {
  try {
    prolarch::dao::CopyDatabaseFile(templatePath, target, false);
    return true;
  } catch (const DaoError& error) {
    prolarch::DebugLine("%s is not made from the template %s: %s", target.c_str(), templatePath.c_str(), error.Description());
    return false;
  }
}

bool ReplaceFromTemplate(const std::string& templatePath, const std::string& target) {
  try {
    // Asked before the replacement holds the file (the hold keeps it open itself). One that opens
    // it later is kept out by the hold, and its writes are refused once the file is replaced.
    if (IsFileInUse(target)) throw DaoError(prolarch::dao::jet::kTableLocked, "the file is in use.");
    prolarch::dao::ReplaceDatabaseFile(
        target, [&](const std::string& copy) { prolarch::dao::CopyDatabaseInto(templatePath, copy); });
    return true;
  } catch (const DaoError& error) {
    prolarch::DebugLine("%s is not replaced by the template %s: %s", target.c_str(), templatePath.c_str(), error.Description());
    return false;
  }
}

}  // namespace ledgerio
