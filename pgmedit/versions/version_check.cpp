#include "versions/version_check.h"

#include <optional>
#include <sstream>
#include <string>

#include <prolarch/dao/date_time.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "identity/program_identity.h"

namespace pgmedit::versions {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

constexpr char kGlobals[] = "select * from Globals";

using Stamp = prolarch::dao::VersionStamp;

bool SameVersion(const Value& a, const Value& b) {
  if (a.IsNull() || b.IsNull()) return false;
  try {
    return a.AsDouble() == b.AsDouble();
  } catch (const DaoError&) {
    return false;
  }
}

// A [Last Update] as its stored text, whose order is the order of time; nothing for a stamp that
// is no date.
std::optional<std::string> Moment(const Value& lastUpdate) {
  try {
    if (lastUpdate.IsNull()) return std::nullopt;
    return prolarch::dao::DateTimeValue(prolarch::dao::ParseDateTime(lastUpdate.AsText())).AsText();
  } catch (const DaoError&) {
    return std::nullopt;
  }
}

// A file whose [DbVersion] is above the template's, or the template's with a later [Last Update],
// was made by a later release: its schema may hold what this release's template cannot, so an
// update would lose it.
bool MadeByANewerRelease(const Stamp& file, const Stamp& current) {
  double level = 0;
  double known = 0;
  try {
    if (file.dbVersion.IsNull() || current.dbVersion.IsNull()) return false;
    level = file.dbVersion.AsDouble();
    known = current.dbVersion.AsDouble();
  } catch (const DaoError&) {
    return false;
  }
  if (level != known) return level > known;
  const std::optional<std::string> made = Moment(file.lastUpdate);
  const std::optional<std::string> released = Moment(current.lastUpdate);
  return made && released && *made > *released;
}

// A version and its release stamp as the user reads them: "2 of 2024-06-03".
std::string Revision(const Stamp& stamp) {
  std::ostringstream text;
  text << stamp.dbVersion.AsDouble();
  if (std::optional<std::string> when = Moment(stamp.lastUpdate)) {
    if (when->ends_with(" 00:00:00")) when->resize(when->size() - 9);
    text << " of " << *when;
  }
  return text.str();
}

std::string NewerReleaseText(const std::string& path, const Stamp& file, const Stamp& current) {
  return "The database " + path + " was made by a newer release of the prolarch product (database version " +
         Revision(file) + "; this release reads version " + Revision(current) +
         " and older) and can not be used with this release. The file has not been changed.";
}

VersionCheck OtherRevision(const Value& dbVersion) {
  try {
    if (!dbVersion.IsNull()) return {VersionStatus::OtherRevision, dbVersion.AsInt16()};
  } catch (const DaoError&) {
  }
  return {VersionStatus::OtherRevision};
}

}  // namespace

std::shared_ptr<const prolarch::dao::DatabaseTemplate> ReadTemplate(const std::string& templatePath) {
  try {
    return prolarch::dao::DatabaseTemplate::Read(templatePath);
  } catch (const DaoError&) {
    return nullptr;
  }
}

VersionCheck CheckDatabaseVersion(prolarch::ui::Services& ui, Database& db,
                                  const prolarch::dao::DatabaseTemplate* databaseTemplate) {
  const std::string selected = "The selected database " + db.Name();
  const auto refuse = [&ui](const std::string& text) {
    ui.Message({.title = kProgramTitle, .text = text});
    return VersionCheck{VersionStatus::Unusable};
  };
  Stamp stamp;
  try {
    Recordset globals = db.OpenRecordset(kGlobals, RecordsetType::Snapshot);
    if (globals.Eof())
      return refuse(selected + " has no version record and can not be used with the current prolarch product.");
    if (!globals.FieldExists("DbVersion") || !globals.FieldExists("Last Update")) {
      if (globals.FieldExists("Database Revision")) return {VersionStatus::OldSchema};
      return refuse("The selected database is pre 2.77 and can not be used with the current prolarch product.");
    }
    stamp = {globals.Field("DbVersion"), globals.Field("Last Update")};
  } catch (const DaoError& error) {
    return refuse("The version record of the selected database " + db.Name() + " can not be read (" +
                  std::to_string(error.Number()) + " " + error.Description() +
                  ") and the database can not be used with the current prolarch product.");
  }

  const std::optional<Stamp> current = databaseTemplate ? databaseTemplate->Stamp() : std::nullopt;
  if (current && MadeByANewerRelease(stamp, *current)) return refuse(NewerReleaseText(db.Name(), stamp, *current));
  if (current && SameVersion(stamp.dbVersion, current->dbVersion) && !stamp.lastUpdate.IsNull() &&
      stamp.lastUpdate == current->lastUpdate)
    return {VersionStatus::Current};
  return OtherRevision(stamp.dbVersion);
}

void RecordOriginalVersion(Database& db, double& version) {
  Recordset globals = db.OpenRecordset("Select * from Globals", RecordsetType::Dynaset);
  try {
    const Value stored = globals.Field("OriginalVersion");
    if (!stored.IsNull() && stored.AsDouble() > 0) {
      version = stored.AsDouble();
      return;
    }
    globals.MoveFirst();
    globals.Edit();
    globals.SetField("OriginalVersion", version);
    globals.Update();
  } catch (const DaoError&) {
    // No row, no such column, or a row that cannot be written: the database stays as it is.
  }
}

bool ClearOriginalVersion(prolarch::ui::Services& ui, Database& db) {
  try {
    Recordset globals = db.OpenRecordset("Globals", RecordsetType::Dynaset);
    globals.MoveFirst();
    globals.Edit();
    globals.SetField("OriginalVersion", 0);
    globals.Update();
    return true;
  } catch (const DaoError&) {
    ui.Message({.title = kProgramTitle, .text = "An error occured while updating the database to version 3.0."});
    return false;
  }
}

std::string GetTemplateVersion(int16_t& version, const std::string& templatePath) {
  version = 0;
  const auto databaseTemplate = ReadTemplate(templatePath);
  const std::optional<Stamp>& stamp = databaseTemplate ? databaseTemplate->Stamp() : std::nullopt;
  if (!stamp) return {};
  try {
    const int16_t dbVersion = stamp->dbVersion.AsInt16();
    version = dbVersion;
    return stamp->lastUpdate.AsTextOr("");
  } catch (const DaoError&) {
    return {};
  }
}

}  // namespace pgmedit::versions
