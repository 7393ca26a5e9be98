#pragma once
#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

// The save of an uploaded node, whole or not at all. Between BeginNodeSave and EndNodeSave every
// operation of the library on the database at `path` (by that path, or through a kind bound to
// it) runs on one connection inside one transaction: the removal of the node's old rows and
// every writer's rows. A process killed in between leaves the database as it was before.

// Opens the transaction: 1, or 10 when the file cannot be opened, 16 when another connection
// holds it, 3 when a save is already open.
PROLARCH_EXPORT LEDGERIO_MGR_ERR BeginNodeSave(const char* path);

// Ends the save: commits when `keep` is true and every operation since BeginNodeSave gave 1,
// and gives 1; otherwise rolls everything back and gives 3 (16 when the commit found the
// database held). 15 when no save is open.
PROLARCH_EXPORT LEDGERIO_MGR_ERR EndNodeSave(bool keep);
