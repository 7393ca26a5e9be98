#include "assoc/association_rows.h"

#include <functional>
#include <string>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/platform/debug_window.h>

namespace pgmedit::assoc {
namespace {

using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

std::optional<int16_t> Number(const Recordset& rows, const char* column) {
  const Value value = rows.Field(column);
  if (value.IsNull()) return std::nullopt;
  return value.AsInt16();
}

std::optional<PointAddress> Triple(const Recordset& rows, const char* loop, const char* device, const char* type) {
  const auto l = Number(rows, loop);
  const auto d = Number(rows, device);
  const auto t = Number(rows, type);
  if (!l || !d || !t) return std::nullopt;
  return PointAddress{*l, *d, TypeOfStored(*t)};
}

// Runs `read` over every row of `sql`; a failure leaves what was read so far and is logged.
void ReadRows(OpenDatabases& databases, const std::string& sql, const std::vector<Value>& parameters,
              const std::function<void(const Recordset&)>& read) {
  try {
    Recordset rows = databases.MainDb.db->OpenRecordset(sql, RecordsetType::Snapshot, parameters);
    for (; !rows.Eof(); rows.MoveNext()) read(rows);
  } catch (const prolarch::dao::DaoError& error) {
    DEBUG_WINDOW::AddToWindow(("Association tree: " + std::string(error.Description())).c_str());
  }
}

std::vector<AssociationRow> ReadAssociations(OpenDatabases& databases, const std::string& sql) {
  std::vector<AssociationRow> result;
  ReadRows(databases, sql, {}, [&](const Recordset& rows) {
    result.push_back({Triple(rows, "Loop ID", "Device ID", "Type ID"), Triple(rows, "aLoop ID", "aDevice ID", "aType ID")});
  });
  return result;
}

}  // namespace

const PointFacts* BuildSources::Find(const PointAddress& point) const {
  const auto found = points.find(point);
  return found == points.end() ? nullptr : &found->second;
}

BuildSources ReadBuildSources(OpenDatabases& databases, const NodeEdit& edit, Direction direction) {
  BuildSources sources;
  if (!databases.MainDb.IsOpen()) return sources;
  const std::vector<Value> node{edit.Current.Network, edit.Current.Node};
  // The first row of a point counts, as a search for it would find.
  ReadRows(databases, "SELECT * FROM [Device_Query] WHERE [NetworkID] = ? AND [Node Id] = ?", node,
           [&](const Recordset& rows) {
             const auto point = Triple(rows, "Loop ID", "Device ID", "Type");
             if (!point) return;
             const Value count = rows.Field("Error Count");
             sources.points.try_emplace(*point,
                                        PointFacts{Number(rows, "Annunciator Panel Map").value_or(0),
                                                   Number(rows, "Annunciator Point Map").value_or(0),
                                                   Number(rows, "DaType"), count.IsNull() ? 0 : count.AsInt32()});
           });
  ReadRows(databases, "SELECT * FROM [AnnunciatorErrors] WHERE [NetworkID] = ? AND [Node Id] = ?", node,
           [&](const Recordset& rows) {
             const auto panel = Number(rows, "Annun ID");
             const auto point = Number(rows, "Annun Point ID");
             if (panel && point) sources.annunErrors.insert({*panel, *point});
           });
  // The table holds the rows of the last check's node alone. Its stored order is the order the
  // association pass wrote it in, each point's rows together, which the forward build relies on.
  const std::string byPoints = " ORDER BY [aLoop Id], [aDevice Id], [aType Id], [Loop Id], [Device Id], [Type Id], rowid";
  if (direction == Direction::Forward) {
    sources.rows.activating =
        ReadAssociations(databases, "SELECT * FROM [Associations] WHERE [Relationship] <> 2 ORDER BY rowid");
    sources.rows.activated = ReadAssociations(
        databases,
        "SELECT * FROM [Associations] WHERE [Relationship] = 2 ORDER BY [aLoop Id], [aDevice Id], [aType Id], rowid");
  } else {
    sources.rows.activating =
        ReadAssociations(databases, "SELECT * FROM [Associations] WHERE [Relationship] <> 2" + byPoints);
    sources.rows.activated =
        ReadAssociations(databases, "SELECT * FROM [Associations] WHERE [Relationship] = 2" + byPoints);
  }
  return sources;
}

}  // namespace pgmedit::assoc
