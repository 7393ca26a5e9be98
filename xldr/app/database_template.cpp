#include "database_template.h"

#include <strings.h>

#include <filesystem>

#include <prolarch/dao/error.h>
#include <prolarch/dao/files.h>
#include <prolarch/platform/debug_window.h>
#include <prolarch/utility/file_paths.h>
#include <prolarch/utility/reg_util.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInstallKey = "SOFTWARE\\Quorvane\\XLDR-KX40_3.0";
constexpr const char* kTemplateName = "RunTime.dat";

// The template in a folder, its name matched without regard to letter case.
std::optional<std::string> TemplateIn(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (strcasecmp(entry->path().filename().c_str(), kTemplateName) == 0 && entry->is_regular_file(error))
      return entry->path().string();
  }
  return std::nullopt;
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

std::optional<std::string> FindDatabaseTemplate() {
  char folder[FILE_PATHS::PATH_TEXT_SIZE] = {};
  if (REG_UTIL::GetRegistryStringValue(kInstallKey, "InstallPath", folder, sizeof folder) == 0 && folder[0] != '\0') {
    // Programs lie in bin/ and their data in share/prolarch/ beside it.
    for (const fs::path& place : {fs::path(folder), fs::path(folder) / ".." / "share" / "prolarch"}) {
      if (std::optional<std::string> found = TemplateIn(place)) return found;
    }
  }
  FILE_PATHS paths;
  const std::string shared = paths.GetXldrAndLedgerioTemplateName();
  if (IsRegularFile(shared)) return shared;
  return std::nullopt;
}

bool CreateDatabaseFromTemplate(const std::string& templatePath, const std::string& path) {
  try {
    prolarch::dao::CopyDatabaseFile(templatePath, path, false);
    return true;
  } catch (const prolarch::dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(("xldr: " + path + " not created from " + templatePath + ": " + error.Description()).c_str());
    return false;
  }
}
