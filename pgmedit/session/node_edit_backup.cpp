#include "session/node_edit_backup.h"

#include <string>

#include <prolarch/dao/error.h>

#include "session/node_data.h"

namespace pgmedit {

using prolarch::dao::Database;
using prolarch::dao::DaoError;
using prolarch::dao::Transaction;

std::shared_ptr<NodeEditWatch> BackupNodeForEdit(Database& db, int32_t site, int16_t node,
                                                 const SessionOptions& options) {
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
  node_rows::Delete(db, kScratchSite, kScratchNode, options);
  transaction.Commit();
}

void DiscardNodeEdit(Database& db, int32_t site, int16_t node, const SessionOptions& options) {
  Transaction transaction(db);
  node_rows::Delete(db, site, node, options);
  node_rows::Duplicate(db, kScratchNode, node, kScratchSite, site, options);
  node_rows::Delete(db, kScratchSite, kScratchNode, options);
  transaction.Commit();
}

bool EndNodeEdit(prolarch::ui::Services& ui, Database& db, const NodeEditWatch& watch, NodeEditEnd how,
                 const NodeEditWatch::Look& seen, const SessionOptions& options) {
  Transaction transaction(db);
  if (watch.LookAt(db) != seen) return false;
  const NodeRef node = watch.Node();
  switch (how) {
    case NodeEditEnd::Save: KeepNodeEdit(ui, db, node.Network, node.Node, options); break;
    case NodeEditEnd::PutBack: DiscardNodeEdit(db, node.Network, node.Node, options); break;
    case NodeEditEnd::Leave: node_rows::Delete(db, kScratchSite, kScratchNode, options); break;
  }
  transaction.Commit();
  return true;
}

}  // namespace pgmedit
