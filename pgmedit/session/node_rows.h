#pragma once
#include <string_view>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>

#include "session/session.h"

// The one reader of a node's rows: the rows of a table or saved query (with [NetworkID] and
// [Node ID]) that belong to one node. Opening fails with the engine's DaoError, and the caller
// tells it where the user asked for the rows: what each window says of a failed read is its own.
namespace pgmedit {

// `columns` as a select list ("*" for every column).
prolarch::dao::Recordset OpenNodeRows(prolarch::dao::Database& db, std::string_view source, const NodeRef& node,
                                      std::string_view columns = "*",
                                      prolarch::dao::RecordsetType type = prolarch::dao::RecordsetType::Snapshot);

}  // namespace pgmedit
