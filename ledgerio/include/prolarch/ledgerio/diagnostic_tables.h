#pragma once

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/qx7391_diagnostic_info.h>

// Writes a node's uploaded diagnostics into the ten diagnostics tables of the database at the
// path: the main row, CBE errors, reboot times, software clear times, type-id errors, valid
// patterns, comm-failure messages, comm errors, assembly errors and overflow packets, in that
// order. Each table is written in a step of its own under the manager lock (6 when the lock is
// not obtained, 10 when the file cannot be opened, 3 on a database error); a row is found by
// its key and rewritten, or added. A date column is written only when its flag is set, and a
// date the calendar does not have is stored as 1 January 1911, 01:11:11. A list count above its
// capacity (80, 13, 36, 3) stores the capacity's rows and fails that table (3).
// Returns 1 when all ten tables were written, else 3.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDiagnosticInfoToDatabaseQX7391(const QX7391_DIAGNOSTIC_INFO* info,
                                                                     const char* path);
