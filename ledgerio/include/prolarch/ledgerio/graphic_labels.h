#pragma once
#include <cstddef>
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

// The labels that the workstation's graphics show for devices, read from the table [Labels] of the
// database bound as kind 5 by the library's own statements of the queries "Get Individual Device",
// "GetAllDevicesSortedByDisplayID" and "Get All Label Nodes" (whatever the file holds under those
// names never runs). 6 when the manager lock is not obtained, 10 when the file cannot be
// opened (or nothing is bound), 16 when another connection holds it, 3 after any other database
// error (reported). Texts longer than their buffers are cut and terminated.

// The caller's buffers: a label holds 48 characters and its terminator, a display identifier 40.
inline constexpr size_t LEDGERIO_GRAPHIC_LABEL_SIZE = 49;
inline constexpr size_t LEDGERIO_GRAPHIC_DISPLAY_ID_SIZE = 41;
// The most labels that one call of ReadGraphicDeviceLabels returns.
inline constexpr uint16_t LEDGERIO_GRAPHIC_LABEL_CAPACITY = 44399;

// A node selection: one row of 240 entries per site 0 to 100, entry k standing for node k + 1.
// An entry of 1 means the node is chosen (or has labels); only 1 is ever written into it. Rows
// of the database with a site or node outside the selection are skipped with a line.
inline constexpr int32_t LEDGERIO_SELECTION_SITES = 101;
inline constexpr int32_t LEDGERIO_SELECTION_NODES = 240;
using LedgerioNodeSelection = int32_t (*const)[LEDGERIO_SELECTION_NODES];

// The [Label] of one device (the query's parameters "NID", "LID", "DID" and "TID" in this
// order) into `label` (LEDGERIO_GRAPHIC_LABEL_SIZE bytes). No row gives "", an empty label leaves
// the buffer as it was; so does a database error. A file that cannot be opened gives "" and 10.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadDeviceFromGraphicDatabase(uint8_t nid, uint8_t lid, uint8_t did, uint8_t tid,
                                                               char* label);

// The display identifier and label of every device of a selected node that has both, in the
// query's order, into entry `count` of `displayIds` (LEDGERIO_GRAPHIC_DISPLAY_ID_SIZE bytes each)
// and `labels` (LEDGERIO_GRAPHIC_LABEL_SIZE bytes each); both arrays hold
// LEDGERIO_GRAPHIC_LABEL_CAPACITY entries, where the reading stops with a line. `count` is 0
// before the lock is sought and counts what was stored, also after an error.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadGraphicDeviceLabels(uint16_t& count, char** const displayIds, char** const labels,
                                                         LedgerioNodeSelection selected);

// Sets the entry of every node that has labels to 1; the other entries stay as they were.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadGraphicDeviceLabelNodes(LedgerioNodeSelection nodes);
