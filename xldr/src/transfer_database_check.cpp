#include <prolarch/xldr/transfer_database_check.h>

#include <cstdint>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/template_tables.h>
#include <prolarch/database_version.h>
#include <prolarch/xldr/own_strings.h>
#include <prolarch/xldr/transfer_log.h>

namespace {

using prolarch::dao::Database;
using prolarch::dao::DatabaseTemplate;
using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;

std::string Own(uint32_t id) { return LoadXldrText(id, TextSource::Own); }

// The product whose [Revision] is the transfer program's version; any other product's file reads
// as a version far above 1.
constexpr char kOwnProduct[] = "CSX 1.0";

bool IsLocked(const DaoError& error) {
  using namespace prolarch::dao::jet;
  return error.Number() == kTableLocked || error.Number() == kRecordLocked;
}

// A text of the file and the cause, each put in place of its "%s" in turn: neither is read for
// another "%s".
std::string FileAndCause(uint32_t id, const std::string& path, const std::string& cause) {
  std::string text = Own(id);
  const size_t file = text.find("%s");
  if (file == std::string::npos) return text;
  text.replace(file, 2, path);
  if (const size_t at = text.find("%s", file + path.size()); at != std::string::npos) text.replace(at, 2, cause);
  return text;
}

std::string Cause(const DaoError& error) {
  std::string description = error.Description();
  if (description.ends_with('.')) description.pop_back();
  return std::to_string(error.Number()) + " " + description;
}

// The refusal of a file that cannot be opened, naming it and what stops the open.
std::string OpenFailureText(const DaoError& error, const std::string& path) {
  using namespace prolarch::dao::jet;
  if (error.Number() == kNotADatabase) return FormatWithText(Own(xldr_text::kNotADatabase), path);
  if (error.Number() == kDatabaseCorrupt) return FormatWithText(Own(xldr_text::kDatabaseDamaged), path);
  if (IsLocked(error)) return FormatWithText(Own(xldr_text::kDatabaseInUse), path);
  return FileAndCause(xldr_text::kDatabaseNotOpened, path, Cause(error));
}

// The schema level of a version record; nothing when it has none.
std::optional<double> SchemaLevel(const Recordset& globals) {
  if (!globals.FieldExists("DbVersion") || globals.Field("DbVersion").IsNull()) return std::nullopt;
  return globals.Field("DbVersion").AsDouble();
}

// The newest level that this program reads: the template's, else the one this release knows.
double NewestKnownLevel(const DatabaseTemplate* databaseTemplate) {
  if (databaseTemplate && databaseTemplate->Stamp() && !databaseTemplate->Stamp()->dbVersion.IsNull()) {
    try {
      return databaseTemplate->Stamp()->dbVersion.AsDouble();
    } catch (const DaoError&) {
      // a level that is no number tells nothing
    }
  }
  return prolarch::kNewestDatabaseVersion;
}

// A level above the newest known is a later release's schema, which may hold what this one cannot.
bool MadeByANewerRelease(const Recordset& globals, const DatabaseTemplate* databaseTemplate) {
  const std::optional<double> level = SchemaLevel(globals);
  return level && *level > NewestKnownLevel(databaseTemplate);
}

// What would stop an upload's save before it writes anything: nothing when nothing can be seen.
std::optional<std::string> WhatStopsASave(const Database& db) {
  if (db.IsReadOnly()) return "the file can not be written";
  if (const std::optional<std::string> folder = db.UnwritableFolder())
    return "its folder " + *folder + " can not be written, and a save makes its journal file there";
  return std::nullopt;
}

// The template read once for the whole check; none when there is none or it cannot be read.
std::shared_ptr<const DatabaseTemplate> ReadTemplate(const std::optional<std::string>& templatePath) {
  if (!templatePath) return nullptr;
  try {
    return DatabaseTemplate::Read(*templatePath);
  } catch (const DaoError&) {
    return nullptr;
  }
}

}  // namespace

std::optional<std::string> TransferDatabaseRefusal(const std::string& path, TransferDirection direction,
                                                   const std::optional<std::string>& templatePath) {
  const bool upload = direction == TransferDirection::Upload;
  const std::shared_ptr<const DatabaseTemplate> databaseTemplate = ReadTemplate(templatePath);
  std::optional<Database> db;
  try {
    prolarch::dao::RemoveLeftoverWorkFiles(path);
    // Read-write, so that a transfer killed in the middle of a write is rolled back here first.
    db.emplace(Database::Open(path, {.checkIntegrity = true}));
  } catch (const DaoError& error) {
    return OpenFailureText(error, path);
  }
  try {
    const Recordset globals = db->OpenRecordset("Globals", RecordsetType::Snapshot);
    // An empty [Globals] has no first row to read, and a Null [Revision] no version: both fail.
    if (globals.Field("Product ID").AsTextOr("") == kOwnProduct && globals.Field("Revision").AsInt16() < 1)
      return FormatWithText(Own(xldr_text::kDatabaseVersionNotSupported), path);
    if (MadeByANewerRelease(globals, databaseTemplate.get()))
      return FormatWithText(Own(xldr_text::kDatabaseFromNewerRelease), path);
  } catch (const DaoError& error) {
    if (IsLocked(error)) return FormatWithText(Own(xldr_text::kDatabaseInUse), path);
    return FileAndCause(xldr_text::kNoVersionRecord, path, Cause(error));
  }
  if (const std::optional<std::string> stops = upload ? WhatStopsASave(*db) : std::nullopt)
    return FileAndCause(xldr_text::kUploadCannotBeSaved, path, *stops);
  // Its tables decide how the transfer's writes behave: they must be the template's.
  if (!databaseTemplate) return FormatWithText(Own(xldr_text::kTablesNotHeld), path);
  try {
    if (const std::optional<prolarch::dao::TableDifference> differs =
            prolarch::dao::MatchTemplateTables(*db, *databaseTemplate))
      return FileAndCause(xldr_text::kTablesNotTheTemplates, path, "[" + differs->table + "] " + differs->how);
  } catch (const DaoError& error) {
    if (IsLocked(error)) return FormatWithText(Own(xldr_text::kDatabaseInUse), path);
    return OpenFailureText(error, path);
  }
  try {
    if (upload) prolarch::dao::PrepareTemplateTableWrites(*db, *databaseTemplate);
  } catch (const DaoError& error) {
    return FileAndCause(xldr_text::kUploadCannotBeSaved, path, Cause(error));
  }
  return std::nullopt;
}
