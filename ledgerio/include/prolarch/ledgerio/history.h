#pragma once
#include <cstdint>

#include <prolarch/current_event.h>
#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/platform/history_viewer.h>

// The history database of the network's run-time programs (bound as kind 4): one row per event,
// the last login of every operator, and the file's schema version.
//
// Events wait in a buffer of the process and are written in batches: once 50 wait, or when a
// caller asks. Events still waiting when the library is unloaded or the process ends normally
// are written then, as well as the database allows (a line says what could not be).

inline constexpr uint16_t LEDGERIO_HISTORY_BUFFER_CAPACITY = 75;
inline constexpr uint16_t LEDGERIO_HISTORY_FLUSH_AT = 50;

// Buffers the event (a full buffer drops it, with a line) and writes the buffer when `flushNow`
// or when 50 events wait: 2 when it only buffered, else the flush's result; 6 lock not obtained.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteHistoryEvent(const CURRENT_EVENT& event, bool flushNow);

// Writes the waiting events, oldest first, into "Events" (into "history" under app type 1): 1;
// 3 when none wait (whatever is bound); 15 or 10 when the database cannot be opened, with every
// event still waiting; 5 after a database error, with the event that failed and those after it
// still waiting in their order.
PROLARCH_EXPORT LEDGERIO_MGR_ERR FlushHistoryDatabaseWriteBuffer();

// Stores an operator's last login in "Operators", by [Operator ID]: 1, 3, 6, or the open's
// failure. A null text counts as empty.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteHistoryOperatorName(const char* operatorId, const char* lastLoginDate,
                                                          const char* lastLoginTime);

// The rows of "Events" and the waiting events together: 1 with `count` set; 3, 6 or the open's
// failure with `count` as it was.
PROLARCH_EXPORT LEDGERIO_MGR_ERR GetHistoryDbEventCount(int32_t& count);

// Moves the history database into an archive file and makes a fresh one from the history
// template at its path, under the manager lock. `archivePath` (LEDGERIO_ARCHIVE_PATH_SIZE bytes)
// names the archive; an empty text asks for the first free name of today in "History Archives"
// of the current folder, which is written back. A viewer that runs is ended first and started
// again with `viewerArgument` afterwards, unless the fresh database could not be made.
// `error`: 1; 15 nothing bound as kind 4; 14 no history template; 6 lock not obtained; 19 the
// database could not be moved (in use, no free name of today, a name too long); 20 the fresh
// database could not be made. `viewerError`: the viewer's last result. True when the database
// was archived and renewed and the viewer, if it ran, runs again.
inline constexpr uint32_t LEDGERIO_ARCHIVE_PATH_SIZE = 260;
PROLARCH_EXPORT bool ArchiveCurrentHistoryDb(char* archivePath, LEDGERIO_MGR_ERR& error, EVENTARC_ERR& viewerError,
                                             int32_t viewerArgument);

// Compares [Version] of the first row of "Globals" in the history database and in the history
// template that FILE_PATHS names: 1 equal, 0 different, 10 a file does not open, 3 a version
// cannot be read, 8 no template path. Its three arguments are ignored.
extern "C" PROLARCH_EXPORT int32_t CompareHistTempAndHistFileVersion(int32_t, int32_t, int32_t);
