#include "assoc/node_details.h"

#include <functional>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>

#include "session/database_error.h"
#include "session/point_key.h"

namespace pgmedit::assoc {
namespace {

using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

constexpr const char* kNotFound = " ***";

// Runs one query of a click; a failure is shown to the user and the panel goes on without it.
void Query(OpenDatabases& databases, prolarch::ui::Services& ui, const std::string& sql,
           const std::vector<Value>& parameters, const std::function<void(Recordset&)>& read) {
  try {
    if (!databases.MainDb.IsOpen()) return;
    Recordset rows = databases.MainDb.db->OpenRecordset(sql, RecordsetType::Snapshot, parameters);
    read(rows);
  } catch (const prolarch::dao::DaoError& error) {
    ShowDatabaseError(ui, "Association details: ", error);
  }
}

std::vector<std::string> TextColumn(Recordset& rows, const char* column) {
  std::vector<std::string> texts;
  for (; !rows.Eof(); rows.MoveNext()) texts.push_back(rows.Field(column).AsTextOr(""));
  return texts;
}

PointDetails ReadPointDetails(OpenDatabases& databases, const NodeEdit& edit, prolarch::ui::Services& ui,
                              const std::string& text, const PointAddress& point) {
  PointDetails details{text + kNotFound, {}, {}, {}, {}};
  Query(databases, ui, "SELECT * FROM [Device_Query] WHERE " + PointKeyCondition(), PointKey(edit.Current, point),
        [&](Recordset& rows) {
          if (rows.Eof()) return;
          details.caption = text;
          details.description = rows.Field("Description").AsTextOr("");
          details.label = rows.Field("Device Label").AsTextOr("");
          details.cbe = rows.Field("CBE_Ascii").AsTextOr("");
        });
  try {
    details.errors = PointErrorMessages(databases, edit, point);
  } catch (const prolarch::dao::DaoError& error) {
    ShowDatabaseError(ui, "Association details: ", error);
  }
  return details;
}

AnnunDetails ReadAnnunDetails(OpenDatabases& databases, const NodeEdit& edit, prolarch::ui::Services& ui,
                              const std::string& text, const AnnunNumbers& annun) {
  const std::vector<Value> key{edit.Current.Network, edit.Current.Node, annun.panel, annun.point};
  AnnunDetails details{text + kNotFound, {}, {}};
  Query(databases, ui,
        "SELECT * FROM [Annunciator_Query] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Annunciator ID] = ? AND "
        "[Point ID] = ?",
        key, [&](Recordset& rows) {
          if (rows.Eof()) return;
          details.caption = text;
          details.description = rows.Field("Description").AsTextOr("");
        });
  Query(databases, ui,
        "SELECT * FROM [AnnunFindDevices] WHERE [NetworkID] = ? AND [Node ID] = ? AND [Annunciator Panel Map] = ? "
        "AND [Annunciator Point Map] = ?",
        key, [&](Recordset& rows) { details.devices = TextColumn(rows, "Dev"); });
  return details;
}

}  // namespace

std::vector<std::string> PointErrorMessages(OpenDatabases& databases, const NodeEdit& edit, const PointAddress& point) {
  if (!databases.MainDb.IsOpen()) return {};
  Recordset rows = databases.MainDb.db->OpenRecordset(
      "SELECT [Error Message] FROM [DaErrors] WHERE " + PointKeyCondition("[Type ID]") + " ORDER BY rowid",
      RecordsetType::Snapshot, PointKey(edit.Current, point));
  return TextColumn(rows, "Error Message");
}

NodeDetails ReadNodeDetails(OpenDatabases& databases, const NodeEdit& edit, prolarch::ui::Services& ui,
                            const TreeNode& node) {
  if (const auto* annun = std::get_if<AnnunNumbers>(&node.what))
    return ReadAnnunDetails(databases, edit, ui, node.text, *annun);
  return ReadPointDetails(databases, edit, ui, node.text, std::get<PointAddress>(node.what));
}

}  // namespace pgmedit::assoc
