#include <prolarch/ledgerio/device_tables.h>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "point_key.h"
#include "record_writer.h"
#include "row_walk.h"

namespace ledgerio {
namespace {

// A zone row keeps the columns that only devices use as they were.
void StoreZone(Recordset& rs, const QX7391_ZONE_DATA& zone) {
  EditOrAddPoint(rs, AddressOf(zone));
  rs.SetField("Type ID", Integer16(zone.typeId));
  rs.SetField("ReadRequestNumber", Integer16(zone.readRequestNumber));
  rs.SetField("Primary Event", Integer16(zone.primaryEvent));
  rs.SetField("Secondary Event", Integer16(zone.secondaryEvent));
  rs.SetField("Device Label", Text(zone.label));
  rs.SetField("CBE", Text(zone.cbe));
  rs.SetField("CCBE", Text(zone.ccbe));
  rs.SetField("Annunciator Panel Map", Integer16(zone.annunciatorPanelMap));
  rs.SetField("Annunciator Point Map", Integer16(zone.annunciatorPointMap));
  rs.SetField("Forward Activated", YesNo(zone.forwardActivated));
  rs.SetField("Disabled Device or Offhook", YesNo(zone.disabled));
  rs.Update();
}

void ReadZone(Recordset& row, QX7391_ZONE_DATA& zone) {
  ReadPointKey(row, zone);
  zone.typeId = ReadInteger(row.Field("Type ID"));
  zone.primaryEvent = ReadInteger(row.Field("Primary Event"));
  zone.secondaryEvent = ReadInteger(row.Field("Secondary Event"));
  ReadText(row.Field("Device Label"), zone.label);
  ReadText(row.Field("CBE"), zone.cbe);
  ReadText(row.Field("CCBE"), zone.ccbe);
  zone.annunciatorPanelMap = ReadInteger(row.Field("Annunciator Panel Map"));
  zone.annunciatorPointMap = ReadInteger(row.Field("Annunciator Point Map"));
  zone.forwardActivated = ReadFlag(row.Field("Forward Activated"));
  zone.disabled = ReadFlag(row.Field("Disabled Device or Offhook"));
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteZoneToDatabase(const QX7391_ZONE_DATA& zone, bool runTime) {
  return WithLockedDatabase(DatabaseSource::Bound(runTime), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kPointTable, &zone, 1, StoreZone);
  });
}

LEDGERIO_MGR_ERR WriteZoneToDatabase(const QX7391_ZONE_DATA* zones, uint16_t count, const char* path) {
  const QX7391_ZONE_DATA first = zones && count > 0 ? zones[0] : QX7391_ZONE_DATA();
  const WriterLines<QX7391_ZONE_DATA> lines{
      [](const QX7391_ZONE_DATA& z) { prolarch::DebugLine("Error caught in device try for S%dN%dZ%d.", z.networkId, z.node, z.addr2); },
      [&] { prolarch::DebugLine("Error caught in outside try for S%dN%d.", first.networkId, first.node); }};
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kPointTable, zones, count, StoreZone, lines);
  });
}

LEDGERIO_MGR_ERR ReadZonesFromDatabase(uint8_t node, uint8_t selector, QX7391_ZONE_DATA* zones, uint16_t& count,
                                       const char* path) {
  count = 0;
  NodeRows rows{kPointTable, "[Node ID] = ? AND [Type] = 3", {Value(node)}, node};
  uint16_t capacity = LEDGERIO_ZONES;
  if (selector == 1 || selector == 2) {
    rows.criteria += selector == 1 ? " AND [Device ID] <= ?" : " AND [Device ID] > ?";
    rows.values.emplace_back(LEDGERIO_ZONES_OF_LOW_HALF);
    capacity = LEDGERIO_ZONES_OF_LOW_HALF;
  }
  if (zones == nullptr) capacity = 0;
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return WalkNodeRows(db, rows, capacity, count, [&](Recordset& row, uint16_t index) { ReadZone(row, zones[index]); });
  });
}
