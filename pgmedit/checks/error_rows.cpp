#include "checks/error_rows.h"

#include <functional>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

#include "session/node_rows.h"

namespace pgmedit::checks {
namespace {

namespace dao = prolarch::dao;

template <typename Row>
ErrorRead<Row> ReadRows(dao::Database& db, const NodeRef& node, const char* query,
                        const std::function<Row(dao::Recordset&)>& toRow) {
  ErrorRead<Row> read;
  try {
    auto rows = OpenNodeRows(db, query, node);
    for (; !rows.Eof(); rows.MoveNext()) read.rows.push_back(toRow(rows));
  } catch (const dao::DaoError& error) {
    read.failure = error.Description();
  }
  return read;
}

std::string Text(dao::Recordset& rows, const char* field) { return rows.Field(field).AsTextOr(""); }

}  // namespace

ErrorRead<PointErrorRow> ReadPointErrors(dao::Database& db, const NodeRef& node) {
  return ReadRows<PointErrorRow>(db, node, "DaErrors_Query", [](dao::Recordset& rows) {
    return PointErrorRow{Text(rows, "Devtxt"), Text(rows, "Error Message")};
  });
}

ErrorRead<AnnunciatorErrorRow> ReadAnnunciatorErrors(dao::Database& db, const NodeRef& node) {
  return ReadRows<AnnunciatorErrorRow>(db, node, "AnnunciatorErrors_Query", [](dao::Recordset& rows) {
    return AnnunciatorErrorRow{Text(rows, "Node ID"), Text(rows, "Annun ID"), Text(rows, "Annun Point ID"),
                               Text(rows, "Error Number"), Text(rows, "Error Message")};
  });
}

}  // namespace pgmedit::checks
