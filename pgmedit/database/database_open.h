#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/platform/ui.h>

// Opening a chosen database file for the editor: the file is opened and held against the
// template before it takes the place of a database that is open, so a file that fails leaves
// the editor as it was.
namespace pgmedit {

struct CheckedDatabase {
  prolarch::dao::Database db;
  int16_t version = 0;  // the version check's result
};

// Opens the file (shared or exclusive, read-write) and runs the version check against the template
// at `templatePath`. A file that cannot be opened is reported through `ui` as `label` + the error
// and gives nothing.
std::optional<CheckedDatabase> OpenAndCheck(prolarch::ui::Services& ui, const std::string& path,
                                            const std::string& templatePath,
                                            prolarch::dao::OpenMode mode, const char* label);

// True when both paths name one file (neither may be empty).
bool SameFile(const std::string& a, const std::string& b);

// Clears the tracking option of fire-alarm points. True (-1) when some had it and it has been
// cleared; False when none had it, or after telling the user that a query failed.
int16_t UpdateAlarmPointTracking(prolarch::ui::Services& ui, prolarch::dao::Database& db);

}  // namespace pgmedit
