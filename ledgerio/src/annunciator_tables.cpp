#include <prolarch/ledgerio/annunciator_tables.h>

#include <array>
#include <string>

#include "annunciator_key.h"
#include "field_values.h"
#include "record_writer.h"
#include "row_walk.h"

namespace ledgerio {
namespace {

constexpr const char* kPanelTable = "QX7391 Annunciators";
constexpr const char* kAnnunPointTable = "QX7391 Annunciator Points";

void StorePanel(Recordset& rs, const QX7391_ANNUNCIATOR_DATA& panel) {
  EditOrAddPanel(rs, panel);
  rs.SetField("Label", Text(panel.text));
  rs.SetField("ReadRequestNumber", Integer16(panel.readRequestNumber));
  rs.Update();
}

void StorePoint(Recordset& rs, const QX7391_ANNUNCIATOR_DATA& point) {
  EditOrAddAnnunPoint(rs, point);
  rs.SetField("Type ID", Integer16(point.typeId));
  rs.SetField("Red LED", YesNo(point.redLed));
  rs.SetField("Yellow LED", YesNo(point.yellowLed));
  rs.SetField("ReadRequestNumber", Integer16(point.readRequestNumber));
  rs.Update();
}

void ReadPanel(Recordset& row, QX7391_ANNUNCIATOR_DATA& panel) {
  panel.node = ReadInteger(row.Field("Node ID"));
  panel.addr1 = ReadInteger(row.Field("Annunciator ID"));
  ReadText(row.Field("Label"), panel.text);
}

void ReadPoint(Recordset& row, QX7391_ANNUNCIATOR_DATA& point) {
  point.node = ReadInteger(row.Field("Node ID"));
  point.addr1 = ReadInteger(row.Field("Annunciator ID"));
  point.addr2 = ReadInteger(row.Field("Point ID"));
  point.typeId = ReadInteger(row.Field("Type ID"));
  point.redLed = ReadFlag(row.Field("Red LED"));
  point.yellowLed = ReadFlag(row.Field("Yellow LED"));
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteAnnunPanelToDatabase(const QX7391_ANNUNCIATOR_DATA& panel, bool runTime) {
  return WithLockedDatabase(DatabaseSource::Bound(runTime), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kPanelTable, &panel, 1, StorePanel);
  });
}

LEDGERIO_MGR_ERR WriteAnnunPanelToDatabase(const QX7391_ANNUNCIATOR_DATA* panels, uint16_t count, const char* path) {
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kPanelTable, panels, count, StorePanel);
  });
}

LEDGERIO_MGR_ERR ReadAnnunPanelsFromDatabase(uint8_t node, QX7391_ANNUNCIATOR_DATA* panels, uint16_t& count,
                                             const char* path) {
  count = 0;
  const NodeRows rows{kPanelTable, "[Node ID] = ?", {Value(node)}, node};
  const uint16_t capacity = panels ? LEDGERIO_ANNUNCIATORS : 0;
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return WalkNodeRows(db, rows, capacity, count, [&](Recordset& row, uint16_t index) { ReadPanel(row, panels[index]); });
  });
}

LEDGERIO_MGR_ERR WriteAnnunPointToDatabase(const QX7391_ANNUNCIATOR_DATA& point, bool runTime) {
  return WithLockedDatabase(DatabaseSource::Bound(runTime), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kAnnunPointTable, &point, 1, StorePoint);
  });
}

LEDGERIO_MGR_ERR WriteAnnunPointToDatabase(const QX7391_ANNUNCIATOR_DATA* points, uint16_t count, const char* path) {
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kAnnunPointTable, points, count, StorePoint);
  });
}

LEDGERIO_MGR_ERR ReadAnnunPointsFromDatabase(uint8_t node, uint8_t annunciator, QX7391_ANNUNCIATOR_DATA* points,
                                             uint16_t& count, const char* path) {
  count = 0;
  NodeRows rows{kAnnunPointTable, "[Node ID] = ?", {Value(node)}, node};
  uint16_t capacity = LEDGERIO_POINTS_PER_ANNUNCIATOR;
  if (annunciator != 0) {
    rows.criteria += " AND [Annunciator ID] = ?";
    rows.values.emplace_back(annunciator);
  } else {
    capacity = LEDGERIO_POINTS_PER_ANNUNCIATOR * LEDGERIO_ANNUNCIATORS;
  }
  if (points == nullptr) capacity = 0;
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return WalkNodeRows(db, rows, capacity, count, [&](Recordset& row, uint16_t index) { ReadPoint(row, points[index]); });
  });
}
