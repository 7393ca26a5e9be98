#pragma once
#include <cstdint>
#include <optional>

#include <prolarch/dao/database.h>
#include <prolarch/dao/value.h>
#include <prolarch/platform/ui.h>

#include "session/session_options.h"

// Crash recovery: a scratch node found when a database is opened is the backup of a node edit
// that never ended, and is put back in the place of the node it names.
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

// Runs FixDB when the database holds a scratch node. True when none is left.
int16_t RecoverUnfinishedEdit(prolarch::ui::Services& ui, prolarch::dao::Database& db, const SessionOptions& options);

}  // namespace pgmedit
