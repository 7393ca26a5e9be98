#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/node_tables.h>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "keyed_upsert.h"
#include "worker_frame.h"

using namespace ledgerio;

LEDGERIO_MGR_ERR GetQx7391NodesInXldrDatabase(uint16_t& count, uint8_t* const nodes, const char* path) {
  count = 0;
  const uint16_t capacity = nodes ? LEDGERIO_NODE_LIST_CAPACITY : 0;
  return WithLockedDatabase(DatabaseSource::AtPath(path), kLockedAs16, [&](Database& db) {
    Recordset rows = db.OpenRecordset("SELECT [Node ID] FROM [QX7391 System Data] ORDER BY _rowid_", prolarch::dao::RecordsetType::Snapshot);
    for (; !rows.Eof(); rows.MoveNext()) {
      if (count == capacity) {
        prolarch::DebugLine("The node list of %s holds more than %d entries; the rest are not read.", path, capacity);
        return LEDGERIO_MGR_DATABASE_ERROR;
      }
      nodes[count++] = ReadLowByte(rows.Field("Node ID"));
    }
    return LEDGERIO_MGR_SUCCESS;
  });
}

LEDGERIO_MGR_ERR WriteNodeNumAndType(uint8_t node, int32_t type, const char* path) {
  return WithLockedDatabase(DatabaseSource::AtPath(path), kLockedAs16, [&](Database& db) {
    prolarch::dao::Transaction transaction(db);
    Recordset system = db.OpenRecordset("QX7391 System Data");
    EditOrAdd(system, "[Node ID] = ?", {Value(node)});
    system.SetField("Node ID", Value(node));
    system.SetField("QX7391 Database", YesNo(static_cast<uint8_t>(type)));
    system.Update();
    transaction.Commit();
    return LEDGERIO_MGR_SUCCESS;
  });
}
