#include "versions/work_file.h"

#include <filesystem>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>

#include "files/file_test.h"

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;

// Ends the filling of a work file that is to be thrown away.
struct StopFilling {
  Replacement why;
};

}  // namespace

bool CopyTemplateFile(const std::string& source, const std::string& target, const VersionContext& context) {
  if (!FileExists(source)) {
    TellStopped(context, {.title = "File not found Error",
                          .text = "Cannot find file " + source + ".",
                          .icon = prolarch::ui::Icon::Exclamation});
    return false;
  }
  // Into the file as it is (the empty work file), so that it stays the one its maker holds.
  prolarch::dao::CopyDatabaseInto(source, target);
  return true;
}

namespace {

// Fills the work file that `start` wrote (false: the template is missing) and puts it in the place
// of the held file.
Replacement ReplaceThroughWorkFile(prolarch::dao::HeldDatabase& target,
                                   const std::function<bool(const std::string& workPath)>& start,
                                   const std::function<bool(Database& work)>& fill) {
  try {
    target.Replace([&](const std::string& workPath) {
      if (!start(workPath)) throw StopFilling{Replacement::TemplateMissing};
      Database work = Database::Open(workPath);
      // The work file is synced whole before it takes the target's place, and thrown away on
      // any failure: its own writes need neither a journal on disk nor syncs of their own.
      work.ExecuteScript("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; PRAGMA cache_size = -65536");
      if (!fill(work)) throw StopFilling{Replacement::Stopped};
      work.Close();
      std::error_code error;
      const auto permissions = std::filesystem::status(target.Db().Name(), error).permissions();
      if (!error) std::filesystem::permissions(workPath, permissions, error);
    });
  } catch (const StopFilling& stop) {
    return stop.why;
  }
  return Replacement::Replaced;
}

}  // namespace

Replacement ReplaceFromTemplate(prolarch::dao::HeldDatabase& target, const std::string& templatePath,
                                const VersionContext& context, const std::function<bool(Database& work)>& fill) {
  return ReplaceThroughWorkFile(
      target, [&](const std::string& workPath) { return CopyTemplateFile(templatePath, workPath, context); }, fill);
}

Replacement ReplaceFromHeldFile(prolarch::dao::HeldDatabase& target, const std::function<bool(Database& work)>& fill) {
  return ReplaceThroughWorkFile(
      target,
      [&](const std::string& workPath) {
        prolarch::dao::CopyDatabaseInto(target.Db(), workPath);
        return true;
      },
      fill);
}

}  // namespace pgmedit::versions
