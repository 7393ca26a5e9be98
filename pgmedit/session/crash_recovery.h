#pragma once
#include <cstdint>
#include <optional>

#include <prolarch/dao/database.h>
#include <prolarch/dao/edit_lock.h>
#include <prolarch/dao/value.h>
#include <prolarch/platform/ui.h>

#include "session/session_options.h"

// Crash recovery: a scratch node that no live edit holds is the backup of a node edit that never
// ended, and is put back in the place of the node it names. One that a live edit holds (another
// copy of the editor holds the file's edit lock) is that edit's own, and is left alone.
namespace pgmedit {

// What the scratch node's system row names: the site and node it backs up, as stored.
struct ScratchBackup {
  prolarch::dao::Value network;
  prolarch::dao::Value node;
};

// The scratch node's system row, looked up by its keys; nothing when there is none. Raises
// DaoError.
std::optional<ScratchBackup> FindScratchNode(prolarch::dao::Database& db);

// Restores the backed-up node from the scratch node and deletes the scratch node, in one
// transaction, after warning the user; a backup of node 0 or below is only deleted. A backup
// that names no site or node, or a failure, keeps the scratch node and tells the user. True (-1)
// when the scratch node is gone.
int16_t FixDB(prolarch::ui::Services& ui, prolarch::dao::Database& db, const prolarch::dao::Value& backupNetwork,
              const prolarch::dao::Value& backupNode, const SessionOptions& options);

// What a database's scratch node came to.
enum class Recovery {
  NoneLeft,         // there was none, or it was put back and removed
  BackupKept,       // it could not be put back and stays for the next opening (the user was told why)
  EditedElsewhere,  // it is the backup of a live edit of another copy of the editor, left alone
                    // (the user was told which node is being edited)
};

// The opening of a database: runs FixDB on a scratch node that no live edit holds, taking the
// file's edit lock for it. A database error is shown and keeps the backup.
Recovery RecoverUnfinishedEdit(prolarch::ui::Services& ui, prolarch::dao::Database& db, const SessionOptions& options);
// The same with the file's edit lock already held (`held`), as at the start of an edit: any scratch
// node is then a leftover.
Recovery RecoverLeftoverEdit(prolarch::ui::Services& ui, prolarch::dao::Database& db,
                             const prolarch::dao::EditLock& held, const SessionOptions& options);

}  // namespace pgmedit
