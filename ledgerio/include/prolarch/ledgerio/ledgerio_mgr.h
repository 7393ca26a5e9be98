#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/kelva_net_user.h>

// The result of every operation of the database manager. Callers test for success, and for
// either bound result after a bind.
enum LEDGERIO_MGR_ERR : int32_t {
  LEDGERIO_MGR_SUCCESS = 1,
  LEDGERIO_MGR_EVENT_BUFFERED = 2,     // a history event was buffered; nothing was written
  LEDGERIO_MGR_DATABASE_ERROR = 3,     // the engine failed, or a row could not be taken whole
  LEDGERIO_MGR_FLUSH_ERROR = 5,        // the history buffer could not be written
  LEDGERIO_MGR_LOCK_TIMEOUT = 6,       // the manager lock was not obtained in time
  LEDGERIO_MGR_ROW_MISSING = 7,        // the sought row is missing (or the version could not be read)
  LEDGERIO_MGR_NO_PATH = 8,            // no path was given
  LEDGERIO_MGR_FILE_NOT_CREATED = 9,   // the file is missing and files of its kind are not created
  LEDGERIO_MGR_OPEN_FAILED = 10,       // the database could not be opened
  LEDGERIO_MGR_TYPE_OUT_OF_RANGE = 11, // the kind of database is out of range
  LEDGERIO_MGR_BOUND_CREATED = 12,     // bound; the file was made from its template
  LEDGERIO_MGR_BOUND_EXISTING = 13,    // bound; the file exists
  LEDGERIO_MGR_TEMPLATE_FAILED = 14,   // the template is missing, or the file could not be made or replaced
  LEDGERIO_MGR_NOT_BOUND = 15,         // nothing is bound to the kind the operation needs
  LEDGERIO_MGR_TABLE_LOCKED = 16,      // another connection holds the database
  LEDGERIO_MGR_ARCHIVE_MOVE_FAILED = 19,
  LEDGERIO_MGR_ARCHIVE_CREATE_FAILED = 20,
};

// The kinds of database that can be bound.
enum DATABASE_TYPE : int32_t {
  DATABASE_TYPE_ADMIN = 1,
  DATABASE_TYPE_RUN_TIME = 2,
  DATABASE_TYPE_UPLOAD_DOWNLOAD = 3,
  DATABASE_TYPE_HISTORY = 4,
  DATABASE_TYPE_GRAPHIC_LABELS = 5,
};

// Binds `path` to a kind of database. An existing file gives 13. A missing run-time or
// upload/download database (and a missing history database outside the alternate suite) is
// made from its template and gives 12; other kinds give 9. A null or empty path gives 8, a kind
// outside 1 to 5 gives 11, a template that is missing or cannot be copied 14. Only 12 and 13
// change what is bound.
PROLARCH_EXPORT LEDGERIO_MGR_ERR BindDatabaseToLedgerioMgr(const char* path, DATABASE_TYPE type);

// 1 selects the alternate product suite: its template for new databases, and no history
// database made at bind. Returns 1.
PROLARCH_EXPORT LEDGERIO_MGR_ERR SetAppType(uint8_t appType);
// Kept for the network software; nothing here reads it. Returns 1.
PROLARCH_EXPORT LEDGERIO_MGR_ERR SetOEMBrandType(KELVA_NODE brandType);

// Kept for callers that end with it. The manager lock lives as long as the process and the
// bound paths stay bound, so there is nothing to release.
PROLARCH_EXPORT void ReleaseLedgerioMgrResources();
