#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/qx7391_system_data.h>

// A node's system record: its row of "QX7391 System Data", one row of "QX7391 Loop Data" per
// installed loop and one row of "QX7391 Annunciators" per installed annunciator.
//
// The writer works in three stages, loops, annunciators and the system row, in one transaction:
// a stage that fails is undone whole and reported (3), and the next stage still runs. The
// reader reads the same three stages by node number alone; a stage that fails, or whose rows
// belong to more than one site, is reported (3) and the next still runs. A node without a
// system row reads as 7, with the loop and annunciator entries filled. A loop or annunciator
// number out of range is skipped with a line.

// Writes into the run-time (runTime) or upload/download database.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteSystemInfoToDatabase(const QX7391_SYSTEM_DATA& system, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteSystemInfoToDatabase(const QX7391_SYSTEM_DATA& system, const char* path);
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadSystemInfoFromDatabase(uint8_t node, QX7391_SYSTEM_DATA& system, const char* path);

// Sets [TimeSync] and the date and time of now of the first system row with the node number,
// of any site, or adds a row with only those (and [Node ID]).
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteMiscXldrInfoToDatabase(uint8_t node, uint8_t timeSync, const char* path);
// The node's [TimeSync] as its low 8 bits (true reads as 255); 7, untouched, without a row.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadMiscXldrInfoFromDatabase(uint8_t node, uint8_t& timeSync, const char* path);
