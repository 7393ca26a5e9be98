#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/node_tables.h>

#include "worker_frame.h"

using namespace ledgerio;

LEDGERIO_MGR_ERR GetXldrDatabaseVersion(int16_t& version, const char* path) {
  constexpr int16_t kOtherProduct = 25000;
  constexpr ErrorRule kVersionRule{true, LEDGERIO_MGR_ROW_MISSING};
  return WithLockedDatabase(DatabaseSource::AtPath(path), kVersionRule, [&](Database& db) {
    // An empty [Globals] has no first row: reading it is an error (7), as is a Null [Revision].
    prolarch::dao::Recordset globals = db.OpenRecordset("Globals", prolarch::dao::RecordsetType::Snapshot);
    const bool ours = globals.Field("Product ID").AsTextOr("") == "CSX 1.0";
    version = ours ? globals.Field("Revision").AsInt16() : kOtherProduct;
    return LEDGERIO_MGR_SUCCESS;
  });
}
