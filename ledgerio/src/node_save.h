#pragma once
#include <prolarch/dao/database.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

#include <string>

namespace ledgerio {

// The open node save's connection when `path` names its database, else null.
prolarch::dao::Database* NodeSaveDatabaseFor(const std::string& path);

// Counts an operation's result against the open node save: anything but 1 spoils it.
void NoteNodeSaveResult(LEDGERIO_MGR_ERR result);

}  // namespace ledgerio
