#pragma once
#include <prolarch/dao/recordset.h>

#include <initializer_list>
#include <string>

#include "keyed_upsert.h"
#include "worker_frame.h"

// Rows of the network software's databases, each written on a table opened for this
// connection alone, as the network software opens them.
namespace ledgerio {

using prolarch::dao::Recordset;
using prolarch::dao::RecordsetOptions;
using prolarch::dao::Value;

inline constexpr RecordsetOptions kDenyWrite{.denyWrite = true, .denyRead = false};
inline constexpr RecordsetOptions kDenyAll{.denyWrite = true, .denyRead = true};

inline Recordset OpenTable(Database& db, const char* table, const RecordsetOptions& options) {
  return db.OpenRecordset(table, prolarch::dao::RecordsetType::Dynaset, {}, options);
}

// Stores one row by its key: `set(Recordset&, bool added)` sets the columns of the row found by
// the criteria, or of a new one.
template <typename Set>
LEDGERIO_MGR_ERR UpsertRow(Database& db, const char* table, const RecordsetOptions& options, const std::string& criteria,
                           std::initializer_list<Value> key, Set&& set) {
  Recordset rs = OpenTable(db, table, options);
  EditOrAdd(rs, criteria, key);
  set(rs, rs.GetEditMode() == prolarch::dao::EditMode::Adding);
  rs.Update();
  rs.Close();
  return LEDGERIO_MGR_SUCCESS;
}

}  // namespace ledgerio
