#include <prolarch/utility/file_paths.h>

#include <prolarch/platform/debug_window.h>
#include <prolarch/utility/reg_util.h>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kSize = FILE_PATHS::PATH_TEXT_SIZE;

struct InstallFolder {
  const char* key;
  const char* value;
};
constexpr InstallFolder kWorkstation{"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CSX.exe", "Path"};
constexpr InstallFolder kSuite{"SOFTWARE\\Meshlane\\MWS\\Paths", "Root"};
constexpr InstallFolder kSuiteHistory{"SOFTWARE\\Meshlane\\MWS\\Paths", "History Path"};
constexpr InstallFolder kTools{"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QTS.exe", "Path"};
const std::string kDatabases = "Databases/";

// The six result buffers; a standard getter and its suite twin share one.
char templateBuffer[kSize];
char adminBuffer[kSize];
char graphicBuffer[kSize];
char runTimeBuffer[kSize];
char historyTemplateBuffer[kSize];
char historyBuffer[kSize];

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The name of `name` inside `folder` as it is on disk (letter case aside), or the lower-case
// name when no such file is there; `found` tells which. An empty folder is the current one.
std::string NameInFolder(const std::string& folder, const char* name, bool& found) {
  found = true;
  if (IsRegularFile(folder + name)) return name;
  if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
    std::string match;
    while (const dirent* entry = ::readdir(dir)) {
      if (strcasecmp(entry->d_name, name) == 0 && IsRegularFile(folder + entry->d_name)) {
        match = entry->d_name;
        break;
      }
    }
    ::closedir(dir);
    if (!match.empty()) return match;
  }
  found = false;
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The install folder with one '/' after it; false when it cannot be read. An empty value
// stays empty (the current folder) rather than becoming the root folder.
bool ReadFolder(const InstallFolder& source, std::string& folder) {
  char buffer[kSize];
  if (REG_UTIL::GetRegistryStringValue(source.key, source.value, buffer, sizeof buffer) != 0) return false;
  folder = buffer;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return true;
}

// Stores the folder and the file's name in it; false, with the buffer untouched, when the path
// does not fit: a path cut short would name another file.
bool StorePath(char* buffer, const std::string& folder, const char* name, bool& found) {
  const std::string path = folder + NameInFolder(folder, name, found);
  if (path.size() >= kSize) {
    DEBUG_WINDOW::AddToWindow(("FILE_PATHS: path too long: " + path).c_str());
    return false;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

// The bare name when the file is in the current folder, else the install folder and the name.
char* CurrentFolderOr(const InstallFolder& source, const char* name, char* buffer) {
  bool found = false;
  StorePath(buffer, "", name, found);
  std::string folder;
  if (!found && ReadFolder(source, folder)) StorePath(buffer, folder, name, found);
  return buffer;
}

// The file in a subfolder of the install folder, or in the fallback folder (relative to the
// current one) when the install folder cannot be read.
char* InstallFolderOr(const InstallFolder& source, const std::string& subfolder, const std::string& fallback,
                      const char* name, char* buffer) {
  std::string folder;
  bool found = false;
  if (!ReadFolder(source, folder) || !StorePath(buffer, folder + subfolder, name, found)) {
    StorePath(buffer, fallback, name, found);
  }
  return buffer;
}

// The file in the tools folder's databases when that folder can be read and the file exists.
char* ExistingToolsDatabase(const char* name, char* buffer) {
  std::string folder;
  bool found = false;
  if (!ReadFolder(kTools, folder)) return nullptr;
  return StorePath(buffer, folder + kDatabases, name, found) && found ? buffer : nullptr;
}

}  // namespace

char* FILE_PATHS::GetXldrAndLedgerioTemplateName() { return CurrentFolderOr(kWorkstation, "RunTime.dat", templateBuffer); }
char* FILE_PATHS::GetBrimlineXldrAndLedgerioTemplateName() { return CurrentFolderOr(kSuite, "RunTime.dat", templateBuffer); }
char* FILE_PATHS::GetLvqAdminDbName() { return CurrentFolderOr(kWorkstation, "Admin.mdb", adminBuffer); }
char* FILE_PATHS::GetBrimlineAdminDbName() { return CurrentFolderOr(kSuite, "Admin.mdb", adminBuffer); }
char* FILE_PATHS::GetLvqGraphicDbName() { return CurrentFolderOr(kWorkstation, "Graphic.mdb", graphicBuffer); }
char* FILE_PATHS::GetLvqRunTimeDbName() { return CurrentFolderOr(kWorkstation, "RunTime.mdb", runTimeBuffer); }
char* FILE_PATHS::GetBrimlineRunTimeDbName() { return CurrentFolderOr(kSuite, "RunTime.mdb", runTimeBuffer); }
char* FILE_PATHS::GetHistoryDbTemplateName() {
  return InstallFolderOr(kTools, kDatabases, kDatabases, "HistTmpl.dat", historyTemplateBuffer);
}
char* FILE_PATHS::GetLvqHistoryDbName() {
  return InstallFolderOr(kTools, kDatabases, kDatabases, "CurrHist.his", historyBuffer);
}
char* FILE_PATHS::GetBrimlineHistoryDbName() {
  return InstallFolderOr(kSuiteHistory, "", "history/", "history.mdb", historyBuffer);
}

char* FILE_PATHS::GetToolsRunTimeDbName(char* buffer, bool isTemplate) {
  if (buffer == nullptr) return nullptr;
  bool found = false;
  if (StorePath(buffer, "", "ToolsRunTime.mdb", found) && found) return buffer;
  return ExistingToolsDatabase(isTemplate ? "QTSRunTimeTpl.mdb" : "QTSRunTime.mdb", buffer);
}

char* FILE_PATHS::GetToolsAdminDbName(char* buffer) {
  if (buffer == nullptr) return nullptr;
  return ExistingToolsDatabase("QTSAdmin.mdb", buffer);
}
