#include "database/database_open.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "identity/program_identity.h"
#include "session/database_error.h"
#include "versions/own_parts.h"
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

}  // namespace

std::optional<CheckedDatabase> OpenAndCheck(prolarch::ui::Services& ui, const std::string& path,
                                            const std::string& templatePath, prolarch::dao::OpenMode mode,
                                            const char* label) {
  // A template that cannot be read gives no queries and matches nothing: the version check tells.
  std::shared_ptr<const prolarch::dao::DatabaseTemplate> heldAgainst = versions::ReadTemplate(templatePath);
  try {
    prolarch::dao::RemoveLeftoverWorkFiles(path);
    Database db = Database::Open(path, {.mode = mode,
                                        .checkIntegrity = true,
                                        .queries = heldAgainst ? heldAgainst->Queries() : nullptr});
    const versions::VersionCheck version = versions::CheckDatabaseVersion(ui, db, heldAgainst.get());
    std::optional<prolarch::dao::TableDifference> tables;
    if (version.status == versions::VersionStatus::Current) tables = prolarch::dao::MatchTemplateTables(db, *heldAgainst);
    return CheckedDatabase{std::move(db), version, std::move(heldAgainst), std::move(tables)};
  } catch (const DaoError& error) {
    ShowOpenFailure(ui, label, path, error);
    return std::nullopt;
  }
}

std::optional<Database> OpenRebuilt(prolarch::ui::Services& ui, const std::string& path,
                                    const prolarch::dao::DatabaseTemplate& heldAgainst, const char* label) {
  try {
    return Database::Open(path, {.queries = heldAgainst.Queries()});
  } catch (const DaoError& error) {
    ShowOpenFailure(ui, label, path, error);
    return std::nullopt;
  }
}

BroughtUp BringUpForEditing(prolarch::ui::Services& ui, Database& db, const prolarch::dao::DatabaseTemplate& heldAgainst,
                            const char* label) {
  try {
    if (db.IsReadOnly()) return BroughtUp::Ready;
  } catch (const DaoError& error) {
    ShowDatabaseError(ui, label, error);
    return BroughtUp::Failed;
  }
  const auto mayRemove = [&](const std::vector<prolarch::dao::SchemaObject>& objects) {
    return ui.Message({.title = "Open Database",
                       .text = "The database " + db.Name() +
                               " holds views, triggers or indexes of its own on the tables of this release. The "
                               "programs never use them, and the editor removes them before it opens the "
                               "database:\r\n\r\n" +
                               versions::ObjectLines(objects) +
                               "\r\nNo row is changed. Choose OK to remove them and open the database, or Cancel to "
                               "leave the file as it is, unopened.",
                       .buttons = prolarch::ui::Buttons::OkCancel,
                       .icon = prolarch::ui::Icon::Question}) == prolarch::ui::Answer::Ok;
  };
  const versions::BringUp done = versions::BringUpTemplateObjects(db, heldAgainst, mayRemove);
  if (done.result == versions::TemplateObjects::Declined) return BroughtUp::Declined;
  if (done.result != versions::TemplateObjects::Failed) return BroughtUp::Ready;
  const std::string what = done.object.empty() ? "its queries and views" : "its object [" + done.object + "]";
  const std::string reason = done.reason.ends_with('.') ? done.reason.substr(0, done.reason.size() - 1) : done.reason;
  ui.Message({.title = kProgramTitle,
              .text = std::string(label) + "The database " + db.Name() + " cannot be opened for editing: " + what +
                      " could not be made the template's (" + reason + "). The file has not been changed."});
  return BroughtUp::Failed;
}

std::string TablesRefusal(const std::string& path, const prolarch::dao::TableDifference& difference) {
  return "The database " + path + " cannot be used: its table [" + difference.table + "] " + difference.how +
         ". The file has not been changed.";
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
