#pragma once
#include <array>
#include <cstdint>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/date_time.h>
#include <prolarch/platform/ui.h>

#include "session/session_options.h"

// The editor's operations on the rows of one node: a node is its site ([NetworkID]) and node
// number ([Node ID]) in the five node tables. Each change of more than one statement runs in one
// transaction (nested as a savepoint in a caller's), so it happens whole or not at all. After each
// statement the options' node step hook is called with the statement's name.
namespace pgmedit {

// The scratch node: the backup of a node under edit.
inline constexpr int32_t kScratchSite = 0;
inline constexpr int16_t kScratchNode = 0;

// The node tables in the order a node's rows are deleted, and the diagnostics tables.
inline constexpr std::array<const char*, 5> kNodeTables = {
    "QX7391 Device Data", "QX7391 Loop Data", "QX7391 Annunciators", "QX7391 Annunciator Points",
    "QX7391 System Data"};
inline constexpr std::array<const char*, 10> kDiagnosticsTables = {
    "QX7391DiagMain",          "QX7391DiagAssemblyErrs",       "QX7391DiagCbeErrs",   "QX7391DiagCommErrs",
    "QX7391DiagCommFailMessages", "QX7391DiagRebootTimes",     "QX7391DiagSoftwareClearTimes",
    "QX7391DiagTypeIdErrs",    "QX7391DiagValidPatterns",      "QX7391DiagOverflow"};

// Statements on one node's rows for callers that compose them into their own transaction. They
// raise DaoError.
namespace node_rows {
void Delete(prolarch::dao::Database& db, int32_t site, int16_t node, const SessionOptions& options);
void DeleteDiagnostics(prolarch::dao::Database& db, int32_t site, int16_t node, const SessionOptions& options);
// The template's copy queries: the source node's rows under the destination site and node,
// replacing rows of the same keys; the system row records the source as its backup.
void Duplicate(prolarch::dao::Database& db, int16_t sourceNode, int16_t destNode, int32_t sourceSite,
               int32_t destSite, const SessionOptions& options);
// The node has its [QX7391 System Data] row.
bool Exists(prolarch::dao::Database& db, int32_t site, int16_t node);
}  // namespace node_rows

// Deletes the node's rows from the five node tables. True (-1) when done; a failure changes
// nothing, is shown as "DeleteNodeExecute: " with the error, and gives False (0).
int16_t DeleteNode(prolarch::ui::Services& ui, prolarch::dao::Database& db, int32_t site, int16_t node,
                   const SessionOptions& options);
// The same, and the node's rows of the ten diagnostics tables ("DeleteNodeExecuteAll: ").
int16_t DeleteNodeWithDiagnostics(prolarch::ui::Services& ui, prolarch::dao::Database& db, int32_t site, int16_t node,
                                  const SessionOptions& options);
// Copies a node inside one database; deletes nothing first. Raises DaoError.
void DuplicateNode(prolarch::dao::Database& db, int16_t sourceNode, int16_t destNode, int32_t sourceSite,
                   int32_t destSite, const SessionOptions& options);
// Puts a copy of a node of `source` in the place of the destination node of `destination`
// (whose own rows go, its diagnostics stay), in one transaction on the destination: every column
// of the node tables as the template that both files were held against names it, never as a file
// does. No rows of the scratch node are written in either file. Raises DaoError; one that a rule of
// a column gave names the source's row that the rule refuses.
void CopyNode(const prolarch::dao::DatabaseTemplate& heldAgainst, prolarch::dao::Database& source,
              prolarch::dao::Database& destination, int32_t sourceSite, int32_t destSite, int16_t sourceNode,
              int16_t destNode, const SessionOptions& options);
// A new node: its system row with the settings a new node starts with, every other column at the
// table's default, in place of the node's rows that are there (its diagnostics stay); in one
// transaction. Raises DaoError.
void CreateNode(prolarch::dao::Database& db, int32_t site, int16_t node, const prolarch::dao::DateTime& now,
                const SessionOptions& options);
// Writes the current time of day and date into the node's [Time Stamp] and [Date Stamp]. True
// when done; otherwise shows "Error recording node update time" and gives False.
int16_t StampNodeTime(prolarch::ui::Services& ui, prolarch::dao::Database& db, int32_t site, int16_t node,
                      const SessionOptions& options);

}  // namespace pgmedit
