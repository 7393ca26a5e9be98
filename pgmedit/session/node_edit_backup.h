#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <prolarch/dao/database.h>
#include <prolarch/dao/edit_lock.h>
#include <prolarch/platform/ui.h>

#include "session/node_edit_watch.h"
#include "session/session_options.h"

// The backup that makes editing a node in place safe. While a node is edited the scratch node
// holds it as it was, naming it in [Backup Network] and [Backup Node]; the end of the edit keeps
// the changes or puts the backup back. Each step is one transaction, so at any moment the file
// holds either no backup and the node as saved, or the whole backup, which the next opening
// restores. The edit holds the file's edit lock from before its backup is taken until it is gone,
// and its end touches the scratch node only while it is still this edit's backup. All raise
// DaoError and then change nothing, but for what the edit windows wrote as an end closed them
// (EndNodeEdit).
namespace pgmedit {

// Replaces any scratch node by a copy of the node, and gives the watch over the node as it was
// backed up. The node must exist; `held` is the file's edit lock, which the caller holds for as
// long as the edit lasts.
std::shared_ptr<NodeEditWatch> BackupNodeForEdit(prolarch::dao::Database& db, const prolarch::dao::EditLock& held,
                                                 int32_t site, int16_t node, const SessionOptions& options);
// Keeps the changes: stamps the node (a failed stamp is reported and does not stop the save) and
// deletes the backup, when the scratch node is still the node's backup.
void KeepNodeEdit(prolarch::ui::Services& ui, prolarch::dao::Database& db, int32_t site, int16_t node,
                  const SessionOptions& options);
// Whether a discard found the node's backup to put back.
enum class PutBack {
  Done,      // the node's rows are the backup's, and the backup is gone
  NoBackup,  // the scratch node is not the node's backup (another program removed or replaced
             // it): nothing was changed
};
// Throws the changes away: the node's rows are replaced by the backup, which is then deleted.
[[nodiscard]] PutBack DiscardNodeEdit(prolarch::dao::Database& db, int32_t site, int16_t node,
                                      const SessionOptions& options);

// How the end of an edit leaves the node.
enum class NodeEditEnd {
  Save,     // KeepNodeEdit
  PutBack,  // DiscardNodeEdit
  Leave,    // as it stands, another program's write in it, not stamped; the backup is deleted
};
// How an end went in the file.
enum class EndMade {
  AsChosen,
  NodeChanged,  // another program wrote the node since the look it was chosen on: nothing changed
  NoBackup,     // a put-back found no backup of the node (PutBack::NoBackup): nothing changed
};
// Ends the edit of the watch's node as `how` says, in one transaction that first makes sure the
// node is still as `seen`, the look on which the end was chosen, and, for a put-back, that its
// backup is there. Only then, in that transaction, `lastOwnWrites` runs (the edit windows close,
// writing what they hold for a save), so that no other program's write comes between the look and
// the end, and none of the editor's is taken for one. When the end itself then fails, what
// `lastOwnWrites` wrote stays and the backup with it: the node stays open for editing.
[[nodiscard]] EndMade EndNodeEdit(prolarch::ui::Services& ui, prolarch::dao::Database& db, const NodeEditWatch& watch,
                                  NodeEditEnd how, const NodeEditWatch::Look& seen,
                                  const std::function<void()>& lastOwnWrites, const SessionOptions& options);

}  // namespace pgmedit
