#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/files.h>

#include "versions/version_context.h"

// The work file of a conversion, update, rebuild or Save As: a copy of a template (or of the user's
// file), filled and then put in the place of the user's file, which stays as it was until the
// finished copy replaces it whole.
namespace pgmedit::versions {

// Copies the template `source` (a file of one byte or more) into the file at `target`: false when
// the template is missing (the user is told). A failing copy raises DaoError.
[[nodiscard]] bool CopyTemplateFile(const std::string& source, const std::string& target, const VersionContext& context);

enum class Replacement {
  Replaced,
  TemplateMissing,  // the user has been told
  Stopped,          // the filling stopped; the user has been told
};

// Fills a copy of `templatePath`, made beside the held file, through `fill` (false stops), and only
// when it is complete puts it in the place of that file, keeping its permissions; the hold then
// ends. Short of Replaced, the file is untouched and no work file remains. Failures raise DaoError.
Replacement ReplaceFromTemplate(prolarch::dao::HeldDatabase& target, const std::string& templatePath,
                                const VersionContext& context,
                                const std::function<bool(prolarch::dao::Database& work)>& fill);

// The same through a work file that starts as a copy of the held file itself (so that what the
// fill does not change stays as it was, byte for byte); never TemplateMissing.
Replacement ReplaceFromHeldFile(prolarch::dao::HeldDatabase& target,
                                const std::function<bool(prolarch::dao::Database& work)>& fill);

}  // namespace pgmedit::versions
