#include <prolarch/ledgerio/node_save.h>

#include <filesystem>
#include <mutex>
#include <optional>

#include "node_save.h"
#include "worker_frame.h"

namespace ledgerio {
namespace {

struct NodeSave {
  std::string path;
  std::optional<Database> db;
  bool spoiled = false;
};

// One save at a time per process: the upload program saves one node after the other.
std::mutex saveMutex;
std::optional<NodeSave> openSave;

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

Database* NodeSaveDatabaseFor(const std::string& path) {
  std::lock_guard lock(saveMutex);
  if (!openSave || path.empty() || !SameFile(openSave->path, path)) return nullptr;
  return &*openSave->db;
}

void NoteNodeSaveResult(LEDGERIO_MGR_ERR result) {
  std::lock_guard lock(saveMutex);
  if (openSave && result != LEDGERIO_MGR_SUCCESS) openSave->spoiled = true;
}

}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR BeginNodeSave(const char* path) {
  ManagerLockHold managerLock;
  if (!managerLock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  {
    std::lock_guard lock(saveMutex);
    if (openSave) return LEDGERIO_MGR_DATABASE_ERROR;
  }
  std::optional<Database> db;
  if (const LEDGERIO_MGR_ERR opened = OpenDatabase(DatabaseSource::AtPath(path), db); opened != LEDGERIO_MGR_SUCCESS) {
    return opened;
  }
  try {
    db->BeginTrans();
  } catch (const DaoError& error) {
    CloseDatabase(*db);
    return ResultOfError(error, kLockedAs16);
  }
  std::lock_guard lock(saveMutex);
  openSave.emplace(NodeSave{path, std::move(db), false});
  return LEDGERIO_MGR_SUCCESS;
}

LEDGERIO_MGR_ERR EndNodeSave(bool keep) {
  ManagerLockHold managerLock;
  if (!managerLock.Held()) return LEDGERIO_MGR_LOCK_TIMEOUT;
  std::optional<NodeSave> save;
  {
    std::lock_guard lock(saveMutex);
    if (!openSave) return LEDGERIO_MGR_NOT_BOUND;
    save.swap(openSave);
  }
  Database& db = *save->db;
  LEDGERIO_MGR_ERR result = LEDGERIO_MGR_DATABASE_ERROR;
  try {
    if (keep && !save->spoiled) {
      db.CommitTrans();
      result = LEDGERIO_MGR_SUCCESS;
    } else {
      db.Rollback();
    }
  } catch (const DaoError& error) {
    result = ResultOfError(error, kLockedAs16);
  }
  // Closing drops a transaction that a failed commit left open: nothing of it stays.
  CloseDatabase(db);
  return result;
}
