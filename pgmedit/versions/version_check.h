#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <memory>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/platform/ui.h>

// The version record [Globals] of a programming database held against the database template,
// and the old schema version that a converted database remembers.
namespace pgmedit::versions {

// What the open flow does with a database, by its version record.
enum class VersionStatus {
  Current,        // its [DbVersion] and [Last Update] equal the template's
  OldSchema,      // no [DbVersion] or [Last Update], but a [Database Revision]: converted
  OtherRevision,  // an earlier template revision (or no stamp of one): updated
  Unusable,       // the user has been told why; never converted or updated
};

struct [[nodiscard]] VersionCheck {
  VersionStatus status;
  // For OtherRevision, the database's own [DbVersion] as a 16-bit number (rounded half to even);
  // nothing when it has none that fits.
  std::optional<int16_t> revision = std::nullopt;

  bool operator==(const VersionCheck&) const = default;
};

// The template at `templatePath` as the open of a file reads it, once for all its steps; none when
// it cannot be read.
std::shared_ptr<const prolarch::dao::DatabaseTemplate> ReadTemplate(const std::string& templatePath);

// Unusable when [Globals] has no row that can be read, or neither stamp nor [Database Revision]
// (after telling the user that a database older than 2.77 cannot be used, or that the file is no
// programming database, naming it), and for a file that a newer release made: its [DbVersion] above
// the template's, or the template's with a later [Last Update] (after telling the user so, naming
// the file and both revisions). A template that could not be read (null) matches nothing. The
// database stays open and unchanged.
VersionCheck CheckDatabaseVersion(prolarch::ui::Services& ui, prolarch::dao::Database& db,
                                  const prolarch::dao::DatabaseTemplate* databaseTemplate);

// A version already stored in [OriginalVersion] (above 0) replaces `version`; otherwise `version`
// is stored there. Opening [Globals] fails to the caller; every later failure leaves things as
// they are.
void RecordOriginalVersion(prolarch::dao::Database& db, double& version);

// Marks the database as one of the latest schema ([OriginalVersion] 0). True when done; on
// failure tells the user and gives false.
bool ClearOriginalVersion(prolarch::ui::Services& ui, prolarch::dao::Database& db);

// The template's [Last Update] as text, with its [DbVersion] in `version`; 0 and the empty text
// when the template cannot be read.
std::string GetTemplateVersion(int16_t& version, const std::string& templatePath);

}  // namespace pgmedit::versions
