#include "session/node_data.h"

#include <string>
#include <vector>

#include <prolarch/dao/date_time.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>

#include "session/database_error.h"
#include "session/local_time.h"
#include "identity/program_identity.h"
#include "session/node_rows.h"
#include "session/refused_node_rows.h"

namespace pgmedit {
namespace {

using prolarch::dao::Database;
using prolarch::dao::QuoteName;
using prolarch::dao::DaoError;
using prolarch::dao::Transaction;
using prolarch::dao::Value;

void NodeStep(const SessionOptions& options, const char* step) {
  if (options.nodeStep) options.nodeStep(step);
}

void DeleteFrom(Database& db, const char* table, const char* nodeColumn, int32_t site, int16_t node,
                const SessionOptions& options) {
  db.Execute("DELETE FROM " + QuoteName(table) + " WHERE [NetworkID] = ? AND " + QuoteName(nodeColumn) + " = ?",
             {site, node});
  NodeStep(options, ("DELETE " + std::string(table)).c_str());
}

// The copy queries in the order they run: annunciator points before annunciators.
constexpr std::array<const char*, 5> kCopyQueries = {"CopyNodes", "CopyLoops", "CopyDevices",
                                                     "CopyAnnunciatorPoints", "CopyAnnunciators"};

int16_t DeleteReported(prolarch::ui::Services& ui, Database& db, int32_t site, int16_t node, bool withDiagnostics,
                       const char* label, const SessionOptions& options) {
  try {
    Transaction transaction(db);
    node_rows::Delete(db, site, node, options);
    if (withDiagnostics) node_rows::DeleteDiagnostics(db, site, node, options);
    transaction.Commit();
    return -1;
  } catch (const DaoError& error) {
    ShowDatabaseError(ui, label, error);
    return 0;
  }
}

// The copy of one node table from the attached source: the template's columns, with the
// destination's site and node; a copy backs up nothing.
void CopyTable(Database& destination, const prolarch::dao::DatabaseTemplate& heldAgainst, const char* table,
               int32_t sourceSite, int16_t sourceNode, int32_t destSite, int16_t destNode,
               const SessionOptions& options) {
  std::string columns;
  std::string values;
  std::vector<Value> parameters;
  for (const std::string& column : heldAgainst.Columns(table)) {
    const std::string name = QuoteName(column);
    columns += (columns.empty() ? "" : ", ") + name;
    values += values.empty() ? "" : ", ";
    if (column == "NetworkID") {
      values += "?";
      parameters.emplace_back(destSite);
    } else if (column == "Node ID") {
      values += "?";
      parameters.emplace_back(destNode);
    } else if (column == "Backup Network" || column == "Backup Node") {
      values += "0";
    } else {
      values += name;
    }
  }
  parameters.emplace_back(sourceSite);
  parameters.emplace_back(sourceNode);
  destination.Execute("INSERT INTO " + QuoteName(table) + " (" + columns + ") SELECT " + values + " FROM source." +
                          QuoteName(table) + " WHERE [NetworkID] = ? AND [Node ID] = ?",
                      parameters);
  NodeStep(options, ("COPY " + std::string(table)).c_str());
}

}  // namespace

namespace node_rows {

void Delete(Database& db, int32_t site, int16_t node, const SessionOptions& options) {
  for (const char* table : kNodeTables) DeleteFrom(db, table, "Node ID", site, node, options);
}

void DeleteDiagnostics(Database& db, int32_t site, int16_t node, const SessionOptions& options) {
  for (const char* table : kDiagnosticsTables) DeleteFrom(db, table, "NodeID", site, node, options);
}

void Duplicate(Database& db, int16_t sourceNode, int16_t destNode, int32_t sourceSite, int32_t destSite,
               const SessionOptions& options) {
  for (const char* name : kCopyQueries) {
    prolarch::dao::QueryDef query = db.QueryDefByName(name);
    query.SetParameter(0, sourceNode);
    query.SetParameter(1, destNode);
    query.SetParameter(2, sourceSite);
    query.SetParameter(3, destSite);
    query.Execute();
    NodeStep(options, name);
  }
}

bool Exists(Database& db, int32_t site, int16_t node) {
  return !OpenNodeRows(db, "QX7391 System Data", {site, node}, "[Node ID]").Eof();
}

}  // namespace node_rows

int16_t DeleteNode(prolarch::ui::Services& ui, Database& db, int32_t site, int16_t node,
                   const SessionOptions& options) {
  return DeleteReported(ui, db, site, node, false, "DeleteNodeExecute: ", options);
}

int16_t DeleteNodeWithDiagnostics(prolarch::ui::Services& ui, Database& db, int32_t site, int16_t node,
                                  const SessionOptions& options) {
  return DeleteReported(ui, db, site, node, true, "DeleteNodeExecuteAll: ", options);
}

void DuplicateNode(Database& db, int16_t sourceNode, int16_t destNode, int32_t sourceSite, int32_t destSite,
                   const SessionOptions& options) {
  Transaction transaction(db);
  node_rows::Duplicate(db, sourceNode, destNode, sourceSite, destSite, options);
  transaction.Commit();
}

void CopyNode(const prolarch::dao::DatabaseTemplate& heldAgainst, Database& source, Database& destination,
              int32_t sourceSite, int32_t destSite, int16_t sourceNode, int16_t destNode, const SessionOptions& options) {
  // Read-only: the source stays free for others, and the copy commits through one journal.
  destination.Attach(source.Name(), "source", prolarch::dao::AttachAccess::ReadOnly);
  try {
    Transaction transaction(destination);
    node_rows::Delete(destination, destSite, destNode, options);
    for (const char* table : {"QX7391 System Data", "QX7391 Loop Data", "QX7391 Device Data",
                              "QX7391 Annunciators", "QX7391 Annunciator Points"})
      CopyTable(destination, heldAgainst, table, sourceSite, sourceNode, destSite, destNode, options);
    transaction.Commit();
  } catch (const DaoError& error) {
    destination.Detach("source");
    throw WithRefusedRow(error, source, &heldAgainst, sourceSite, sourceNode);
  }
  destination.Detach("source");
}

int16_t StampNodeTime(prolarch::ui::Services& ui, Database& db, int32_t site, int16_t node,
                      const SessionOptions& options) {
  const prolarch::dao::DateTime now = LocalNow();
  try {
    const int32_t stamped = db.Execute(
        "UPDATE [QX7391 System Data] SET [Time Stamp] = ?, [Date Stamp] = ? WHERE [NetworkID] = ? AND [Node ID] = ?",
        {prolarch::dao::DateTimeValue(prolarch::dao::TimeOnly(now.hour, now.minute, now.second)),
         prolarch::dao::DateTimeValue(prolarch::dao::DateOnly(now.year, now.month, now.day)), site, node});
    if (stamped == 1) {
      NodeStep(options, "STAMP");
      return -1;
    }
  } catch (const DaoError&) {
  }
  ui.Message({.title = kProgramTitle, .text = "Error recording node update time"});
  return 0;
}

void CreateNode(prolarch::dao::Database& db, int32_t site, int16_t node, const prolarch::dao::DateTime& now,
                const SessionOptions& options) {
  prolarch::dao::Transaction transaction(db);
  node_rows::Delete(db, site, node, options);
  // Every other column keeps the table's default.
  db.Execute(
      "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [DaylightSaving], [AsrLockout], [AsrLanFail], "
      "[Zone Boundary], [TXB Supports Dual Port], [Date Stamp], [Time Stamp], [Device Blink]) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {site, node, true, false, true, 200, true,
       prolarch::dao::DateTimeValue(prolarch::dao::DateOnly(now.year, now.month, now.day)),
       prolarch::dao::DateTimeValue(prolarch::dao::TimeOnly(now.hour, now.minute, now.second)), true});
  transaction.Commit();
}

}  // namespace pgmedit
