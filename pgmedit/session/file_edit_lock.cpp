#include "session/file_edit_lock.h"

#include <prolarch/dao/error.h>

#include "identity/program_identity.h"
#include "session/crash_recovery.h"

namespace pgmedit {

std::string NodeOfSite(int32_t site, int16_t node) {
  return "Node " + std::to_string(node) + " of site " + std::to_string(site);
}

std::string EditedElsewhere(prolarch::dao::Database& db) {
  constexpr char kWhere[] = " in another copy of the editor (on this computer or another).";
  const std::string file = "the database " + db.Name();
  try {
    if (const std::optional<ScratchBackup> backup = FindScratchNode(db))
      return NodeOfSite(backup->network.AsInt32(), backup->node.AsInt16()) + " of " + file + " is being edited" + kWhere;
  } catch (const prolarch::dao::DaoError&) {
    // A backup that names no node, or a file that cannot be read now: the file is named alone.
  }
  std::string text = file + " is being changed" + kWhere;
  text[0] = 'T';
  return text;
}

std::optional<prolarch::dao::EditLock> TakeEditLock(prolarch::ui::Services& ui, prolarch::dao::Database& db,
                                                    const std::string& refused) {
  std::optional<prolarch::dao::EditLock> lock = prolarch::dao::EditLock::TryTake(db);
  if (!lock)
    ui.Message({.title = kProgramTitle,
                .text = refused + "\r\n\r\n" + EditedElsewhere(db) + " Try again once that edit has ended.",
                .icon = prolarch::ui::Icon::Exclamation});
  return lock;
}

}  // namespace pgmedit
