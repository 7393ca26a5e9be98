#include "database/database_open.h"

#include <filesystem>
#include <system_error>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/program_queries.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "identity/program_identity.h"
#include "session/database_error.h"
#include "versions/template_objects.h"

namespace pgmedit {

using prolarch::dao::Database;
using prolarch::dao::DaoError;

namespace {

void ShowOpenFailure(prolarch::ui::Services& ui, const char* label, const std::string& path, const DaoError& error) {
  if (error.Number() == prolarch::dao::jet::kNotADatabase) {
    ShowDatabaseError(ui, label, DaoError(error.Number(), "The file '" + path + "' is not a programming database."));
    return;
  }
  ShowDatabaseError(ui, label, error);
}

// The template's saved queries; none when it cannot be read, which the version check tells: a file
// is taken only once it is held against the template.
std::shared_ptr<const prolarch::dao::ProgramQueries> QueriesOf(const std::string& templatePath) {
  try {
    return prolarch::dao::ProgramQueries::OfTemplate(templatePath);
  } catch (const DaoError&) {
    return nullptr;
  }
}

}  // namespace

std::optional<CheckedDatabase> OpenAndCheck(prolarch::ui::Services& ui, const std::string& path,
                                            const std::string& templatePath, prolarch::dao::OpenMode mode,
                                            const char* label) {
  try {
    prolarch::dao::RemoveLeftoverWorkFiles(path);
    Database db = Database::Open(path, {.mode = mode, .checkIntegrity = true, .queries = QueriesOf(templatePath)});
    const versions::VersionCheck version = versions::CheckDatabaseVersion(ui, db, templatePath);
    return CheckedDatabase{std::move(db), version};
  } catch (const DaoError& error) {
    ShowOpenFailure(ui, label, path, error);
    return std::nullopt;
  }
}

std::optional<Database> OpenRebuilt(prolarch::ui::Services& ui, const std::string& path, const std::string& templatePath,
                                    const char* label) {
  try {
    return Database::Open(path, {.queries = prolarch::dao::ProgramQueries::OfTemplate(templatePath)});
  } catch (const DaoError& error) {
    ShowOpenFailure(ui, label, path, error);
    return std::nullopt;
  }
}

bool BringUpForEditing(prolarch::ui::Services& ui, Database& db, const std::string& templatePath, const char* label) {
  try {
    if (db.IsReadOnly()) return true;
  } catch (const DaoError& error) {
    ShowDatabaseError(ui, label, error);
    return false;
  }
  const versions::BringUp done = versions::BringUpTemplateObjects(db, templatePath);
  if (done.result != versions::TemplateObjects::Failed) return true;
  const std::string what = done.object.empty() ? "its queries and views" : "its object [" + done.object + "]";
  const std::string reason = done.reason.ends_with('.') ? done.reason.substr(0, done.reason.size() - 1) : done.reason;
  ui.Message({.title = kProgramTitle,
              .text = std::string(label) + "The database " + db.Name() + " cannot be opened for editing: " + what +
                      " could not be made the template's (" + reason + "). The file has not been changed."});
  return false;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

bool UpdateAlarmPointTracking(prolarch::ui::Services& ui, Database& db) {
  try {
    // Whether there is one is all the open asks: the first row alone, which the template's index
    // of the points that track finds at once.
    if (db.OpenRecordset("SELECT 1 FROM [qryCheckForAlarmPointTracking] LIMIT 1", prolarch::dao::RecordsetType::Snapshot)
            .Eof())
      return false;
  } catch (const DaoError&) {
    ui.Message(
        {.title = kProgramTitle, .text = "Error opening database query for updating Alarm Point Tracking."});
    return false;
  }
  try {
    db.QueryDefByName("qryUpdateTrackingForFireAlarmPoints").Execute();
    return true;
  } catch (const DaoError&) {
    ui.Message(
        {.title = kProgramTitle, .text = "Error opening database update query for disabling Alarm Point Tracking."});
    return false;
  }
}

}  // namespace pgmedit
