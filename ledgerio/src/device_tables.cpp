#include <prolarch/ledgerio/device_tables.h>

#include <string>
#include <vector>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "point_key.h"
#include "record_writer.h"
#include "row_walk.h"

namespace ledgerio {
namespace {

void StoreDevice(Recordset& rs, const QX7391_DEVICE_DATA& device) {
  EditOrAddPoint(rs, AddressOf(device));
  rs.SetField("Primary Event", Integer16(device.primaryEvent));
  rs.SetField("Secondary Event", Integer16(device.secondaryEvent));
  rs.SetField("Type ID", Integer16(device.typeId));
  rs.SetField("Device Label", Text(device.label));
  rs.SetField("CBE", Text(device.cbe));
  rs.SetField("Annunciator Panel Map", Integer16(device.annunciatorPanelMap));
  rs.SetField("Annunciator Point Map", Integer16(device.annunciatorPointMap));
  rs.SetField("Verification Count", Integer16(device.verificationCount));
  rs.SetField("Alarm Level", Integer16(device.alarmLevel));
  rs.SetField("Clear Air Level", Integer16(device.clearAirLevel));
  rs.SetField("Sensitivity", Integer16(device.sensitivity));
  rs.SetField("Forward Activated", YesNo(device.forwardActivated));
  rs.SetField("Verification or Silence", YesNo(device.verificationOrSilence));
  rs.SetField("Day/Night Setting or Walktest", YesNo(device.dayNightOrWalktest));
  rs.SetField("Disabled Device or Offhook", YesNo(device.disabled));
  rs.SetField("Tracking", YesNo(device.tracking));
  rs.SetField("ReadRequestNumber", Integer16(device.readRequestNumber));
  rs.Update();
}

void ReadDevice(Recordset& row, QX7391_DEVICE_DATA& device) {
  ReadPointKey(row, device);
  device.primaryEvent = ReadInteger(row.Field("Primary Event"));
  device.secondaryEvent = ReadInteger(row.Field("Secondary Event"));
  device.typeId = ReadInteger(row.Field("Type ID"));
  ReadText(row.Field("Device Label"), device.label);
  ReadText(row.Field("CBE"), device.cbe);
  device.annunciatorPanelMap = ReadInteger(row.Field("Annunciator Panel Map"));
  device.annunciatorPointMap = ReadInteger(row.Field("Annunciator Point Map"));
  device.verificationCount = ReadInteger(row.Field("Verification Count"));
  device.alarmLevel = ReadInteger(row.Field("Alarm Level"));
  device.clearAirLevel = ReadInteger(row.Field("Clear Air Level"));
  device.sensitivity = ReadInteger(row.Field("Sensitivity"));
  device.forwardActivated = ReadFlag(row.Field("Forward Activated"));
  device.verificationOrSilence = ReadFlag(row.Field("Verification or Silence"));
  device.dayNightOrWalktest = ReadFlag(row.Field("Day/Night Setting or Walktest"));
  device.disabled = ReadFlag(row.Field("Disabled Device or Offhook"));
  device.tracking = ReadFlag(row.Field("Tracking"));
}

void ReportFailedDevice(const QX7391_DEVICE_DATA& d) {
  switch (d.pointType) {
    case DEVICE_DETECTOR:
      prolarch::DebugLine("Error caught saving device S%dN%dL%dD%d.", d.networkId, d.node, d.addr1, d.addr2);
      break;
    case DEVICE_MODULE:
      prolarch::DebugLine("Error caught saving device S%dN%dL%dM%d.", d.networkId, d.node, d.addr1, d.addr2);
      break;
    default:
      prolarch::DebugLine("Error caught saving device S%dN%dL%dDevice%d, type %d.", d.networkId, d.node, d.addr1, d.addr2,
                static_cast<int32_t>(d.pointType));
  }
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QX7391_DEVICE_DATA& device, bool runTime) {
  return WithLockedDatabase(DatabaseSource::Bound(runTime), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kPointTable, &device, 1, StoreDevice);
  });
}

LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QX7391_DEVICE_DATA* devices, uint16_t count, const char* path) {
  // The lines about the call as a whole name its first record.
  const QX7391_DEVICE_DATA first = devices && count > 0 ? devices[0] : QX7391_DEVICE_DATA();
  const WriterLines<QX7391_DEVICE_DATA> lines{
      ReportFailedDevice, [&] { prolarch::DebugLine("Error caught in outside try for S%dN%d.", first.networkId, first.node); }};
  const LEDGERIO_MGR_ERR result = WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return StoreRecords(db, kPointTable, devices, count, StoreDevice, lines);
  });
  if (result == LEDGERIO_MGR_LOCK_TIMEOUT) prolarch::DebugLine("FAILURE_IN_USE_BY_ANOTHER_THREAD for N%d.", first.node);
  if (result == LEDGERIO_MGR_OPEN_FAILED)
    prolarch::DebugLine("Error opening database for N%dL%dD%d, type %d.", first.node, first.addr1, first.addr2,
              static_cast<int32_t>(first.pointType));
  return result;
}

LEDGERIO_MGR_ERR ReadDevicesFromDatabase(uint8_t node, uint8_t loop, deviceType type, QX7391_DEVICE_DATA* devices,
                                         uint16_t& count, const char* path) {
  count = 0;
  NodeRows rows{kPointTable, "[Node ID] = ?", {Value(node)}, node};
  if (loop != 0) {
    rows.criteria += " AND [Loop ID] = ?";
    rows.values.emplace_back(loop);
  }
  const bool oneKind = type == DEVICE_DETECTOR || type == DEVICE_MODULE;
  if (oneKind) {
    rows.criteria += " AND [Type] = ?";
    rows.values.emplace_back(static_cast<int32_t>(type));
  } else {
    rows.criteria += " AND ([Type] = 1 OR [Type] = 2)";
  }
  const uint16_t capacity =
      devices ? LEDGERIO_DEVICES_PER_LOOP * (loop != 0 ? 1 : LEDGERIO_LOOPS) * (oneKind ? 1 : 2) : 0;
  return WithLockedDatabase(DatabaseSource::AtPath(path), kReportAs3, [&](Database& db) {
    return WalkNodeRows(db, rows, capacity, count,
                        [&](Recordset& row, uint16_t index) { ReadDevice(row, devices[index]); });
  });
}
