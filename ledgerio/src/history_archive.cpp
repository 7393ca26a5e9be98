#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/history.h>
#include <prolarch/platform/resources.h>
#include <prolarch/utility/file_paths.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <prolarch/platform/debug_line.h>
#include "file_in_use.h"
#include "manager_state.h"
#include "template_copy.h"
#include "worker_frame.h"

namespace ledgerio {
namespace {

namespace fs = std::filesystem;

constexpr const char* kArchiveFolder = "History Archives/";
constexpr uint32_t kNameOpening = 1352;
constexpr uint32_t kNameClosing = 1353;
constexpr uint32_t kBeforeTryNumber = 1354;
// The try numbers of one day's archive names end where the original counter did.
constexpr int kLastTry = 127;

bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

std::string LoadText(uint32_t id, int32_t size) {
  std::string text(static_cast<size_t>(size), '\0');
  text.resize(static_cast<size_t>(LVQ_RESOURCES::LoadLVQString(id, text.data(), size)));
  return text;
}

// The first name of today's archives in the archive folder under which no file exists; none
// when every try up to the last is taken.
std::optional<std::string> FreeArchiveName() {
  std::error_code ignored;  // a folder that cannot be made fails the move
  fs::create_directory(kArchiveFolder, ignored);
  const std::tm today = LocalTimeNow();
  char date[40];
  std::snprintf(date, sizeof date, "%02d%02d%04d", today.tm_mon + 1, today.tm_mday, today.tm_year + 1900);
  const std::string opening = kArchiveFolder + LoadText(kNameOpening, LEDGERIO_ARCHIVE_PATH_SIZE) + date;
  const std::string closing = LoadText(kNameClosing, LEDGERIO_ARCHIVE_PATH_SIZE);
  for (int attempt = 1; attempt <= kLastTry; ++attempt) {
    const std::string name =
        attempt == 1 ? opening + closing : opening + LoadText(kBeforeTryNumber, 50) + std::to_string(attempt) + closing;
    if (!Exists(name)) return name;
  }
  prolarch::DebugLine("ERR: LedgerioMgr::ArchiveCurrentHistoryDb() every archive name of %s up to %d is taken.", date, kLastTry);
  return std::nullopt;
}

// The archive's path: the caller's, or a free name written back into the caller's buffer.
std::optional<std::string> ArchiveTarget(char* archivePath) {
  if (archivePath == nullptr) {
    prolarch::DebugLine("ERR: LedgerioMgr::ArchiveCurrentHistoryDb() was given no archive path.");
    return std::nullopt;
  }
  if (*archivePath != '\0') return std::string(archivePath);
  std::optional<std::string> name = FreeArchiveName();
  if (!name) return std::nullopt;
  if (name->size() >= LEDGERIO_ARCHIVE_PATH_SIZE) {
    prolarch::DebugLine("ERR: LedgerioMgr::ArchiveCurrentHistoryDb() the archive name %s is too long.", name->c_str());
    return std::nullopt;
  }
  std::memcpy(archivePath, name->c_str(), name->size() + 1);
  return name;
}

// Moves the history database to its archive and puts a fresh copy of the template in its place,
// under the manager lock, so that no flush writes into the file while it moves.
LEDGERIO_MGR_ERR MoveAndRenew(char* archivePath, const std::string& current, const std::string& templatePath) {
  ManagerLockHold lock;
  if (!lock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  const std::optional<std::string> target = ArchiveTarget(archivePath);
  if (!target) return LEDGERIO_MGR_ARCHIVE_MOVE_FAILED;
  // Another program that holds the file open would go on writing into the archive.
  if (IsFileInUse(current)) {
    prolarch::DebugLine("ERR: LedgerioMgr::ArchiveCurrentHistoryDb() %s is in use and is not archived.", current.c_str());
    return LEDGERIO_MGR_ARCHIVE_MOVE_FAILED;
  }
  if (std::rename(current.c_str(), target->c_str()) != 0) {
    prolarch::DebugLine("ERR: LedgerioMgr::ArchiveCurrentHistoryDb() %s is not moved to %s: %s", current.c_str(),
              target->c_str(), std::strerror(errno));
    return LEDGERIO_MGR_ARCHIVE_MOVE_FAILED;
  }
  return CreateFromTemplate(templatePath, current) ? LEDGERIO_MGR_SUCCESS : LEDGERIO_MGR_ARCHIVE_CREATE_FAILED;
}

// [Version] of the first row of "Globals": 1, 10 when the file does not open, 3 when the
// version cannot be read.
int32_t ReadVersion(const std::string& path, int16_t& version) {
  std::optional<Database> db;
  try {
    db.emplace(Database::Open(path));
  } catch (const DaoError&) {
    return LEDGERIO_MGR_OPEN_FAILED;
  }
  try {
    version = db->OpenRecordset("Globals").Field("Version").AsInt16();
    return LEDGERIO_MGR_SUCCESS;
  } catch (const DaoError&) {
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

bool ArchiveCurrentHistoryDb(char* archivePath, LEDGERIO_MGR_ERR& error, EVENTARC_ERR& viewerError,
                             int32_t viewerArgument) {
  error = LEDGERIO_MGR_SUCCESS;
  viewerError = EVENTARC_ERR::Success;
  const std::string current = BoundPath(DATABASE_TYPE_HISTORY);
  if (current.empty()) {
    error = LEDGERIO_MGR_NOT_BOUND;
    return false;
  }
  const std::string templatePath = FILE_PATHS().GetHistoryDbTemplateName();
  if (!Exists(templatePath)) {
    error = LEDGERIO_MGR_TEMPLATE_FAILED;
    return false;
  }
  const bool viewerRan = IsEventscopeAppInitialized();
  if (viewerRan) {
    viewerError = TerminateEventscopeApp();
    if (viewerError != EVENTARC_ERR::Success) return false;
  }
  error = MoveAndRenew(archivePath, current, templatePath);
  // Without a history database the viewer would have nothing to show.
  if (viewerRan && error != LEDGERIO_MGR_ARCHIVE_CREATE_FAILED) {
    viewerError = InitEventscopeApp(viewerArgument);
    if (viewerError != EVENTARC_ERR::Success) return false;
  }
  return error == LEDGERIO_MGR_SUCCESS;
}

int32_t CompareHistTempAndHistFileVersion(int32_t, int32_t, int32_t) {
  FILE_PATHS paths;
  int16_t currentVersion = 0;
  const int32_t current = ReadVersion(paths.GetLvqHistoryDbName(), currentVersion);
  if (current != LEDGERIO_MGR_SUCCESS) return current;
  const std::string templatePath = paths.GetHistoryDbTemplateName();
  if (templatePath.empty()) return LEDGERIO_MGR_NO_PATH;
  int16_t templateVersion = 0;
  const int32_t read = ReadVersion(templatePath, templateVersion);
  if (read != LEDGERIO_MGR_SUCCESS) return read;
  return currentVersion == templateVersion ? 1 : 0;
}
