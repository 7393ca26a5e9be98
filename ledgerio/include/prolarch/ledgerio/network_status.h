#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/kelva_net_user.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/network_statistics.h>

// The live state of the panel network for the network software: the administration database
// (the kind 1 binding) keeps a row per node in "Node" and the network-wide programming flags in
// the first row of "LVQProgramming"; the run-time database keeps communication statistics in
// "Network Statistics" and "QNP Port Statistics".
//
// Each writer stores one row by its key: a second write for the same key edits that row. The
// table is opened for this connection alone; 16 (without a "Database Error" line) when another
// connection holds the database, 3 after any other database error (reported), 6 when the
// manager lock is not obtained, the open's result (10, 15) otherwise. The "Node" writers of
// on-line state, its removal and silence also write a line of their own for a lock time-out and
// for a database error. Text keys are bound as values, never put into the criteria text.

// A node's on-line state; the network software gives the values, stored as they come.
enum nodeCondition : int32_t {};

// [NetworkID], [Node], [Type] and [State] of the node's row.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteNodeOnlineStatusToDatabase(int32_t networkId, uint8_t node, KELVA_NODE type,
                                                                 nodeCondition state);
// Deletes the node's row; 1 when it has none.
PROLARCH_EXPORT LEDGERIO_MGR_ERR RemoveNodeOnlineStatusEntryFromDatabase(int32_t networkId, uint8_t node);
// [Silence Status] of the node's row (a new row also gets its [NetworkID] and [Node]).
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteSilenceStatusInfoToDatabase(int32_t networkId, uint8_t node,
                                                                  int32_t silenceStatus);
// The workstation's own row, found by its [Type]: [NetworkID], [Node] and [State] (1 for node 0,
// else 2).
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteLocalCsxNodeIdToDatabase(int32_t networkId, int16_t node, KELVA_NODE type);

// [TimeKeeper] (1 or 0) and [TimeKeeperID] of the first row of "LVQProgramming" (added when
// the table is empty).
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteTimekeeperInfoToDatabase(uint8_t timeKeeperId, bool isTimeKeeper);
// [Style4] (1 or 0) of the same row.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteWiringStyleInfoToDatabase(bool style4);

// The link counters of one node, keyed by [Node Address].
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteNetworkStatsToDatabase(const NETWORK_STATISTICS& stats);
// The first four counters of one serial port, keyed by [Node Address] and [Port].
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteQNPPortStatsToDatabase(const TMX_232_STATISTICS& stats, const char* port,
                                                             uint8_t nodeAddress);
