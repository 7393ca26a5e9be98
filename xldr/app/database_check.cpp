#include "database_check.h"

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/database_version.h>
#include <prolarch/xldr/transfer_log.h>

#include "texts.h"

namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;

// The product whose [Revision] is the transfer program's version; any other product's file reads
// as a version far above 1.
constexpr char kOwnProduct[] = "CSX 1.0";

bool IsLocked(const DaoError& error) {
  using namespace prolarch::dao::jet;
  return error.Number() == kTableLocked || error.Number() == kRecordLocked;
}

// The refusal of a file that cannot be opened, naming it where the text has a place for it.
std::string OpenFailureText(const DaoError& error, const std::string& path) {
  using namespace prolarch::dao::jet;
  if (error.Number() == kNotADatabase) return FormatWithText(texts::Text(texts::kNotADatabase), path);
  if (error.Number() == kDatabaseCorrupt) return FormatWithText(texts::Text(texts::kDatabaseDamaged), path);
  if (IsLocked(error)) return FormatWithText(texts::Text(texts::kDatabaseInUse), path);
  return texts::Text(texts::kDatabaseError);
}

// The schema level of a version record; nothing when it has none.
std::optional<double> SchemaLevel(const Recordset& globals) {
  if (!globals.FieldExists("DbVersion") || globals.Field("DbVersion").IsNull()) return std::nullopt;
  return globals.Field("DbVersion").AsDouble();
}

// The newest level that this program reads: the template's, else the one this release knows.
double NewestKnownLevel(const std::optional<std::string>& templatePath) {
  if (templatePath) {
    try {
      Database known = Database::Open(*templatePath, {.readOnly = true});
      if (const std::optional<double> level = SchemaLevel(known.OpenRecordset("Globals", RecordsetType::Snapshot)))
        return *level;
    } catch (const DaoError&) {
      // a template that cannot be read tells nothing
    }
  }
  return prolarch::kNewestDatabaseVersion;
}

// A level above the newest known is a later release's schema, which may hold what this one cannot.
bool MadeByANewerRelease(const Recordset& globals, const std::optional<std::string>& templatePath) {
  const std::optional<double> level = SchemaLevel(globals);
  return level && *level > NewestKnownLevel(templatePath);
}

}  // namespace

std::optional<std::string> TransferDatabaseRefusal(const std::string& path,
                                                   const std::optional<std::string>& templatePath) {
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
      return texts::Text(texts::kDatabaseVersionError);
    if (MadeByANewerRelease(globals, templatePath))
      return FormatWithText(texts::Text(texts::kDatabaseFromNewerRelease), path);
  } catch (const DaoError& error) {
    if (IsLocked(error)) return FormatWithText(texts::Text(texts::kDatabaseInUse), path);
    return texts::Text(texts::kDatabaseVersionError);
  }
  return std::nullopt;
}
