#pragma once
#include <optional>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/edit_lock.h>
#include <prolarch/platform/ui.h>

// One node edit per file: the editor changes the nodes of a file (an edit from its start to its
// end, a node deleted, created or copied in, the recovery of an edit that never ended) only while
// it holds the file's edit lock (prolarch::dao::EditLock). Another copy of the editor that holds
// it is told by name.
namespace pgmedit {

// "Node 5 of site 0"
std::string NodeOfSite(int32_t site, int16_t node);

// The sentence that tells the user that another copy of the editor holds the file's edit lock,
// naming the file and the node its scratch node backs up (when it names one).
std::string EditedElsewhere(prolarch::dao::Database& db);

// The file's edit lock, for a change of its nodes. None when another copy of the editor holds it,
// after the user is told `refused` (what cannot be done now, as "Node 7 of site 0 cannot be
// edited now.") and who holds it. Raises DaoError.
std::optional<prolarch::dao::EditLock> TakeEditLock(prolarch::ui::Services& ui, prolarch::dao::Database& db,
                                                    const std::string& refused);

}  // namespace pgmedit
