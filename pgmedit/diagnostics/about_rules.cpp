#include "diagnostics/about_rules.h"

#include <cstdio>
#include <utility>

#include <prolarch/dao/date_time.h>
#include <prolarch/dao/error.h>

#include "session/basic_semantics.h"
#include "versions/version_check.h"

namespace pgmedit::diagnostics {
namespace {

constexpr char kAccessCode[] = "586";
constexpr int16_t kShiftCtrlAlt = 1 | 2 | 4;

// The template keeps its last update as a date; any other text shows as it stands.
std::string LastUpdateText(const std::string& stored) {
  try {
    return basic::GeneralDateText(prolarch::dao::ParseDateTime(stored));
  } catch (const prolarch::dao::DaoError&) {
    return stored;
  }
}

}  // namespace

ProgramVersion EditorVersion() {
  return {PROLARCH_VERSION_MAJOR, PROLARCH_VERSION_MINOR, PROLARCH_VERSION_BUILD};
}

std::string VersionText(const ProgramVersion& version) {
  char minor[16];
  std::snprintf(minor, sizeof minor, "%02d", static_cast<int>(version.minor));
  return std::to_string(version.major) + "." + minor + " Build " + std::to_string(version.build);
}

AboutTexts ReadAboutTexts(const ProgramVersion& version, const std::string& templatePath) {
  int16_t databaseVersion = 0;
  const std::string lastUpdate = versions::GetTemplateVersion(databaseVersion, templatePath);
  return {VersionText(version), std::to_string(databaseVersion), lastUpdate.empty() ? "" : LastUpdateText(lastUpdate)};
}

AccessCode::AccessCode(std::function<void()> loadDiagnostics) : loadDiagnostics_(std::move(loadDiagnostics)) {}

void AccessCode::KeyDown(int16_t keyCode, int16_t shift) {
  if (shift == kShiftCtrlAlt) {
    // The digit keys' codes are their characters' codes; each step looks at the key again, as
    // a code with a repeated digit needs.
    for (size_t digit = 0; digit < sizeof kAccessCode - 1; ++digit) {
      if (keyCode != kAccessCode[digit]) continue;
      if (digit == 0)
        typed_ = kAccessCode[0];
      else
        typed_ += kAccessCode[digit];
    }
  } else {
    typed_.clear();
  }
  if (typed_ == kAccessCode) loadDiagnostics_();
}

}  // namespace pgmedit::diagnostics
