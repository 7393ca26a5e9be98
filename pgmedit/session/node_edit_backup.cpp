#include "session/node_edit_backup.h"

#include <optional>
#include <string>

#include <prolarch/dao/error.h>

#include "session/crash_recovery.h"
#include "session/node_data.h"

namespace pgmedit {
namespace {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Transaction;

// The scratch node is the backup of this node: its system row names it.
bool HoldsBackupOf(Database& db, int32_t site, int16_t node) {
  const std::optional<ScratchBackup> backup = FindScratchNode(db);
  if (!backup) return false;
  try {
    return backup->node.AsInt16() == node && backup->network.AsInt32() == site;
  } catch (const DaoError&) {
    return false;  // it names no node: not this one's
  }
}

void DeleteBackupOf(Database& db, int32_t site, int16_t node, const SessionOptions& options) {
  if (HoldsBackupOf(db, site, node)) node_rows::Delete(db, kScratchSite, kScratchNode, options);
}

// The node's rows become the backup's, which is then deleted; the caller has made sure that the
// scratch node is the node's backup.
void RestoreFromBackup(Database& db, int32_t site, int16_t node, const SessionOptions& options) {
  node_rows::Delete(db, site, node, options);
  node_rows::Duplicate(db, kScratchNode, node, kScratchSite, site, options);
  node_rows::Delete(db, kScratchSite, kScratchNode, options);
}

}  // namespace

std::shared_ptr<NodeEditWatch> BackupNodeForEdit(Database& db, const prolarch::dao::EditLock& /*held*/, int32_t site,
                                                 int16_t node, const SessionOptions& options) {
  Transaction transaction(db);
  // Without its system row the backup would name no node to restore.
  if (!node_rows::Exists(db, site, node))
    throw DaoError(prolarch::dao::jet::kNoCurrentRecord,
                   "Node " + std::to_string(node) + " of site " + std::to_string(site) + " does not exist.");
  node_rows::Delete(db, kScratchSite, kScratchNode, options);
  node_rows::Duplicate(db, node, kScratchNode, site, kScratchSite, options);
  // In the backup's transaction: the node the watch begins with is the node backed up.
  auto watch = std::make_shared<NodeEditWatch>(db, NodeRef{site, node});
  transaction.Commit();
  return watch;
}

void KeepNodeEdit(prolarch::ui::Services& ui, Database& db, int32_t site, int16_t node, const SessionOptions& options) {
  Transaction transaction(db);
  StampNodeTime(ui, db, site, node, options);
  DeleteBackupOf(db, site, node, options);
  transaction.Commit();
}

PutBack DiscardNodeEdit(Database& db, int32_t site, int16_t node, const SessionOptions& options) {
  Transaction transaction(db);
  if (!HoldsBackupOf(db, site, node)) return PutBack::NoBackup;
  RestoreFromBackup(db, site, node, options);
  transaction.Commit();
  return PutBack::Done;
}

EndMade EndNodeEdit(prolarch::ui::Services& ui, Database& db, const NodeEditWatch& watch, NodeEditEnd how,
                    const NodeEditWatch::Look& seen, const std::function<void()>& lastOwnWrites,
                    const SessionOptions& options) {
  Transaction transaction(db);
  if (!watch.StillAsSeen(db, seen)) return EndMade::NodeChanged;
  const NodeRef node = watch.Node();
  if (how == NodeEditEnd::PutBack && !HoldsBackupOf(db, node.Network, node.Node)) return EndMade::NoBackup;
  lastOwnWrites();
  try {
    Transaction end(db);
    switch (how) {
      case NodeEditEnd::Save: KeepNodeEdit(ui, db, node.Network, node.Node, options); break;
      case NodeEditEnd::PutBack: RestoreFromBackup(db, node.Network, node.Node, options); break;
      case NodeEditEnd::Leave: DeleteBackupOf(db, node.Network, node.Node, options); break;
    }
    end.Commit();
  } catch (const DaoError&) {
    // The windows have closed: what they wrote stays, as their closing would have written it.
    transaction.Commit();
    throw;
  }
  transaction.Commit();
  return EndMade::AsChosen;
}

}  // namespace pgmedit
