#pragma once
#include <cstdint>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/platform/ui.h>

// The version record [Globals] of a programming database held against the database template,
// and the old schema version that a converted database remembers.
namespace pgmedit::versions {

// Results of CheckDatabaseVersion besides a database's own [DbVersion].
inline constexpr int16_t kCurrent = 0;
inline constexpr int16_t kOldSchema = 1;
inline constexpr int16_t kUnusable = -1;
// A database of another template revision whose own [DbVersion] would read as one of the codes
// above (or is no 16-bit number): it must be updated like any other revision, never taken as
// current or as old schema.
inline constexpr int16_t kOtherRevision = INT16_MIN;

// 0 when the database's [DbVersion] and [Last Update] equal the template's; 1 for the old schema
// (no [DbVersion] or [Last Update], but a [Database Revision]); -1 when [Globals] has no row that
// can be read, or neither, after telling the user that a database older than 2.77 cannot be used,
// and -1 for a file whose [DbVersion] is above the template's, after telling the user that a newer
// release made it (such a file is never converted or updated); otherwise the database's own
// [DbVersion] as a 16-bit number (kOtherRevision when that would be -1, 0 or 1). A template that
// cannot be read matches nothing. The database stays open and unchanged.
int16_t CheckDatabaseVersion(prolarch::ui::Services& ui, prolarch::dao::Database& db, const std::string& templatePath);

// A version already stored in [OriginalVersion] (above 0) replaces `version`; otherwise `version`
// is stored there. Opening [Globals] fails to the caller; every later failure leaves things as
// they are.
void RecordOriginalVersion(prolarch::dao::Database& db, double& version);

// Marks the database as one of the latest schema ([OriginalVersion] 0). True (-1) when done; on
// failure tells the user and gives False (0).
int16_t ClearOriginalVersion(prolarch::ui::Services& ui, prolarch::dao::Database& db);

// The template's [Last Update] as text, with its [DbVersion] in `version`; 0 and the empty text
// when the template cannot be read.
std::string GetTemplateVersion(int16_t& version, const std::string& templatePath);

}  // namespace pgmedit::versions
