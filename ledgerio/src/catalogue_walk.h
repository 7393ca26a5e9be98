#pragma once
#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

#include <cstdint>

#include <prolarch/platform/debug_line.h>
#include "worker_frame.h"

namespace ledgerio {

// Reads a catalogue of the run-time database whole, row by row in table order, into element
// `count` of the caller's array with `fill(Recordset&, index)`. A catalogue with more rows than
// the array holds gives 3 with the array full; a database error ends the walk with the rows
// before it counted (16 when another connection holds the database).
template <typename Fill>
LEDGERIO_MGR_ERR ReadCatalogue(const char* table, uint16_t capacity, uint16_t& count, Fill&& fill) {
  count = 0;
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_RUN_TIME), kLockedAs16, [&](Database& db) {
    prolarch::dao::Recordset rows = db.OpenRecordset(table, prolarch::dao::RecordsetType::Snapshot);
    for (; !rows.Eof(); rows.MoveNext()) {
      if (count == capacity) {
        prolarch::DebugLine("[%s] has more rows than the %d the caller holds; the rest are not read.", table, capacity);
        return LEDGERIO_MGR_DATABASE_ERROR;
      }
      fill(rows, count);
      ++count;
    }
    return LEDGERIO_MGR_SUCCESS;
  });
}

}  // namespace ledgerio
