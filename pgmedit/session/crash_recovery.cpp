#include "session/crash_recovery.h"

#include <string>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/database_error.h"
#include "session/file_edit_lock.h"
#include "session/node_data.h"
#include "identity/program_identity.h"
#include "session/node_rows.h"

namespace pgmedit {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Value;

constexpr char kWarningTitle[] = "Database Warning";
constexpr char kBackupKept[] = "The backup has been kept and will be restored when the database is opened again.";

void Warn(prolarch::ui::Services& ui, const std::string& text) {
  ui.Message({.title = kWarningTitle, .text = text, .icon = prolarch::ui::Icon::Exclamation});
}

}  // namespace

std::optional<ScratchBackup> FindScratchNode(Database& db) {
  prolarch::dao::Recordset row =
      OpenNodeRows(db, "QX7391 System Data", {kScratchSite, kScratchNode}, "[Backup Network], [Backup Node]");
  if (row.Eof()) return std::nullopt;
  return ScratchBackup{row.Field("Backup Network"), row.Field("Backup Node")};
}

int16_t FixDB(prolarch::ui::Services& ui, Database& db, const Value& backupNetwork, const Value& backupNode,
              const SessionOptions& options) {
  int16_t node = 0;
  int32_t site = 0;
  try {
    node = backupNode.AsInt16();
    if (node > 0) site = backupNetwork.AsInt32();
  } catch (const DaoError&) {
    // Without the site and node the backup cannot go back anywhere, and deleting it would lose it.
    Warn(ui, std::string("Warning: A node was not properly saved on last edit, but its backup does not name the "
                     "node. ") + kBackupKept);
    return basic::kFalse;
  }
  if (node > 0)
    Warn(ui, "Warning: Node " + basic::NumberText(node) + " was not properly saved on last edit.  Restoring... ");
  try {
    prolarch::dao::Transaction transaction(db);
    if (node > 0) {
      node_rows::Delete(db, site, node, options);
      node_rows::Duplicate(db, kScratchNode, node, kScratchSite, site, options);
    }
    node_rows::Delete(db, kScratchSite, kScratchNode, options);
    transaction.Commit();
    return basic::kTrue;
  } catch (const DaoError& error) {
    ui.Message({.title = kProgramTitle,
                .text = "FixDB: " + std::to_string(error.Number()) + " " + error.Description() + "\r\n" + kBackupKept});
    return basic::kFalse;
  }
}

Recovery RecoverLeftoverEdit(prolarch::ui::Services& ui, Database& db, const prolarch::dao::EditLock& /*held*/,
                             const SessionOptions& options) {
  std::optional<ScratchBackup> scratch;
  try {
    scratch = FindScratchNode(db);
  } catch (const DaoError& error) {
    ShowDatabaseError(ui, "FixDB: ", error);
    return Recovery::BackupKept;
  }
  if (!scratch) return Recovery::NoneLeft;
  return FixDB(ui, db, scratch->network, scratch->node, options) != basic::kFalse ? Recovery::NoneLeft
                                                                                 : Recovery::BackupKept;
}

Recovery RecoverUnfinishedEdit(prolarch::ui::Services& ui, Database& db, const SessionOptions& options) {
  std::optional<prolarch::dao::EditLock> lock;
  try {
    if (!FindScratchNode(db)) return Recovery::NoneLeft;
    lock = prolarch::dao::EditLock::TryTake(db);
    if (!lock) {
      ui.Message({.title = kProgramTitle,
                  .text = EditedElsewhere(db) +
                          " Its backup is left as it is.\r\n\r\nThe database can be read, compared and reported on, "
                          "but no node can be edited, created, deleted or copied into it until that edit has ended.",
                  .icon = prolarch::ui::Icon::Information});
      return Recovery::EditedElsewhere;
    }
  } catch (const DaoError& error) {
    ShowDatabaseError(ui, "FixDB: ", error);
    return Recovery::BackupKept;
  }
  // Looked at again under the lock: the edit that held it may have ended meanwhile.
  return RecoverLeftoverEdit(ui, db, *lock, options);
}

}  // namespace pgmedit
