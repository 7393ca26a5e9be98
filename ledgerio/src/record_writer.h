#pragma once
#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

#include <cstdint>
#include <functional>

#include <prolarch/platform/debug_line.h>
#include "worker_frame.h"

namespace ledgerio {

using prolarch::dao::Recordset;

// The developer lines of a writer; an empty function writes none.
template <typename Record>
struct WriterLines {
  std::function<void(const Record&)> failedRecord;
  std::function<void()> outsideError;
};

// Stores `count` records on one recordset of the table with `store(Recordset&, const Record&)`,
// all in one transaction and each record in a savepoint of its own: a record that fails is
// reported and left out, and the others are stored (3). An error outside the records (the
// table, the transaction) is reported and stores nothing (3).
template <typename Record, typename Store>
LEDGERIO_MGR_ERR StoreRecords(Database& db, const char* table, const Record* records, uint16_t count, Store&& store,
                              const WriterLines<Record>& lines = {}) {
  if (records == nullptr && count > 0) {
    prolarch::DebugLine("%d records for [%s] were announced but none given.", count, table);
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
  try {
    prolarch::dao::Transaction transaction(db);
    Recordset rs = db.OpenRecordset(table);
    LEDGERIO_MGR_ERR result = LEDGERIO_MGR_SUCCESS;
    for (uint16_t i = 0; i < count; ++i) {
      if (InSavepoint(db, kReportAs3, [&] { store(rs, records[i]); }) == LEDGERIO_MGR_SUCCESS) continue;
      if (lines.failedRecord) lines.failedRecord(records[i]);
      result = LEDGERIO_MGR_DATABASE_ERROR;
    }
    rs.Close();
    transaction.Commit();
    return result;
  } catch (const DaoError& error) {
    ReportDatabaseError(error);
    if (lines.outsideError) lines.outsideError();
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
}

}  // namespace ledgerio
