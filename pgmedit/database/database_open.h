#pragma once
#include <memory>
#include <optional>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/template_tables.h>
#include <prolarch/platform/ui.h>

#include "versions/version_check.h"

// Opening a chosen database file for the editor: the file is opened and held against the
// template before it takes the place of a database that is open, so a file that fails leaves
// the editor as it was.
namespace pgmedit {

struct CheckedDatabase {
  prolarch::dao::Database db;
  versions::VersionCheck version;
  // The template the file was held against, read once for every step of the open and for the
  // work on the file afterwards; null when it could not be read.
  std::shared_ptr<const prolarch::dao::DatabaseTemplate> heldAgainst;
  // For a file of the template's version: the first of its tables that is not the template's;
  // nothing when they all are (its planner statistics then dropped, prolarch/dao/template_tables.h).
  std::optional<prolarch::dao::TableDifference> tables;

  // Current, with the template's tables.
  bool IsTheTemplates() const { return version.status == versions::VersionStatus::Current && !tables; }
};

// Opens a chosen file for work (shared or exclusive, read-write): the work files that a killed
// compaction, conversion, update or Save As left beside it are removed, every page is read once
// through the integrity check, the version check runs against the template at `templatePath`,
// read once, whose saved queries are the only ones the database runs, and a current file's tables
// are held against the template's. A file that cannot be opened is reported through `ui` as
// `label` + the error (a file that is no database, an empty one too, is named as no programming
// database) and gives nothing.
std::optional<CheckedDatabase> OpenAndCheck(prolarch::ui::Services& ui, const std::string& path,
                                            const std::string& templatePath,
                                            prolarch::dao::OpenMode mode, const char* label);

// Opens, shared, a file that the editor has just converted or updated from the template it was
// held against: it was checked when it was chosen and has been written whole from the template
// since, so it is not checked again. A failure is reported as OpenAndCheck reports it.
std::optional<prolarch::dao::Database> OpenRebuilt(prolarch::ui::Services& ui, const std::string& path,
                                                   const prolarch::dao::DatabaseTemplate& heldAgainst,
                                                   const char* label);

// Whether a file may be opened for editing once its objects are the template's.
enum class [[nodiscard]] BroughtUp {
  Ready,
  Declined,  // the user kept the file's own objects: the file is as it was, not to be opened
  Failed,    // told to the user: the file is as it was, not to be opened
};

// Gives a current file that is to be edited the template's views, triggers, indexes and saved
// queries, where it holds others (an earlier build's, or somebody else's). The objects of the
// file's own that this removes are named to the user first, who may decline. A read-only file is
// read as it is. Failed after telling the user, under `label`, the file and the object that could
// not be brought up.
BroughtUp BringUpForEditing(prolarch::ui::Services& ui, prolarch::dao::Database& db,
                            const prolarch::dao::DatabaseTemplate& heldAgainst, const char* label);

// The refusal of a file whose tables are not the template's, naming the file and the table.
std::string TablesRefusal(const std::string& path, const prolarch::dao::TableDifference& difference);

// True when both paths name one file (neither may be empty).
bool SameFile(const std::string& a, const std::string& b);

// Clears the tracking option of fire-alarm points. True when some had it and it has been
// cleared; false when none had it, or after telling the user that a query failed.
bool UpdateAlarmPointTracking(prolarch::ui::Services& ui, prolarch::dao::Database& db);

}  // namespace pgmedit
