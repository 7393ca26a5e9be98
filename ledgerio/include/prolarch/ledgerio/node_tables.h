#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

// Operations on a node, or on a programming database, as a whole. A node's rows are those with
// its node number, of every site in the file. A removal deletes them from the fifteen panel and
// diagnostics tables (and, by kind, the five second-model tables) in one transaction; each table
// is deleted on its own, so a table that fails leaves the others deleted, and the result is the
// first failure: 3, or 16 when another connection holds the database. Node 0 given to
// RemoveDatabaseEntries or RemoveXldrDbEntries resets the whole file from its template instead
// (14 when the template is missing, the copy fails or the file is in use).

// Removes the node from the run-time (runTime) or upload/download database; both kinds must be
// bound for runTime, the upload/download kind otherwise (15).
PROLARCH_EXPORT LEDGERIO_MGR_ERR RemoveDatabaseEntries(uint8_t node, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR RemoveXldrDbEntries(uint8_t node, const char* path);

// The same deletions without the manager lock (their callers hold it where needed); node 0 is
// node 0 here. The result is the open's (10, 11, 15) or the first failed table's.
PROLARCH_EXPORT LEDGERIO_MGR_ERR RemoveQX7391DatabaseNodeEntries(uint8_t node, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR RemoveQX7391XldrDbEntries(uint8_t node, const char* path);

// The node's rows of the ten diagnostics tables alone, all or none, without the manager lock:
// an upload of the diagnostics replaces them and keeps the rest of the node.
PROLARCH_EXPORT LEDGERIO_MGR_ERR RemoveQX7391DiagnosticsEntries(uint8_t node, const char* path);

// The schema version of a programming database: [Revision] of the first row of [Globals] when
// its [Product ID] is "CSX 1.0", else 25000. 7 (version untouched) when it cannot be read.
PROLARCH_EXPORT LEDGERIO_MGR_ERR GetXldrDatabaseVersion(int16_t& version, const char* path);

// The low 8 bits of [Node ID] of every row of "QX7391 System Data", in table order, duplicates
// and the scratch node 0 included. `nodes` holds 240 entries; more rows give 3 with the first
// 240 stored.
inline constexpr uint16_t LEDGERIO_NODE_LIST_CAPACITY = 240;
PROLARCH_EXPORT LEDGERIO_MGR_ERR GetQx7391NodesInXldrDatabase(uint16_t& count, uint8_t* const nodes, const char* path);

// Sets [Node ID] and the panel-type flag [QX7391 Database] (the low 8 bits of `type`) of the
// first system row with that node number, of any site, or adds a row with only those two.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteNodeNumAndType(uint8_t node, int32_t type, const char* path);
