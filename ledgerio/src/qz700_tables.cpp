#include <prolarch/ledgerio/qz700_tables.h>

#include <string>

#include "annunciator_key.h"
#include "field_values.h"
#include "point_key.h"
#include "record_writer.h"

namespace ledgerio {
namespace {

constexpr const char* kQz700PointTable = "QZ700 Device Data";
constexpr const char* kQz700PanelTable = "QZ700 Annunciators";
constexpr const char* kQz700AnnunPointTable = "QZ700 Annunciator Points";
constexpr const char* kQz700SystemTable = "QZ700 System Data";

void StoreDevice(Recordset& rs, const QZ700_DEVICE_DATA& device) {
  EditOrAddPoint(rs, AddressOf(device));
  rs.SetField("ReadRequestNumber", Integer16(device.readRequestNumber));
  rs.SetField("Primary Event", Integer16(device.primaryEvent));
  rs.SetField("Secondary Event", Integer16(device.secondaryEvent));
  rs.SetField("Type ID", Integer16(device.typeId));
  rs.SetField("Device Label", Text(device.label));
  for (int i = 0; i < 5; ++i) rs.SetField("CBE-" + std::to_string(i + 1), Integer16(device.cbe[i]));
  rs.SetField("Alarm Sensitivity", Integer16(device.alarmSensitivity));
  rs.SetField("Verification Count", Integer16(device.verificationCount));
  rs.SetField("Alarm Level", Integer16(device.alarmLevel));
  rs.SetField("Pre-Alarm Level", Integer16(device.preAlarmLevel));
  rs.SetField("Multidetector Setting", Integer16(device.multidetectorSetting));
  rs.SetField("Verification", YesNo(device.verification));
  rs.SetField("Walktest", YesNo(device.walktest));
  rs.SetField("Disabled Device", YesNo(device.disabledDevice));
  rs.SetField("Silence", YesNo(device.silence));
  rs.SetField("Pre-Alarm", YesNo(device.preAlarm));
  rs.SetField("Switch Inhibit", YesNo(device.switchInhibit));
  rs.Update();
}

// Only what the panel reports about a point's state; the read request number stays.
void StoreEventStatus(Recordset& rs, const QZ700_EVENT& event) {
  EditOrAddPoint(rs, AddressOf(event));
  rs.SetField("Primary Event", Integer16(event.firstEventCode));
  rs.SetField("Secondary Event", Integer16(event.secondEventCode));
  rs.SetField("Type ID", Integer16(event.typeId));
  rs.SetField("Device Label", Text(event.label));
  rs.SetField("Disabled Device", YesNo(event.disabledDevice));
  rs.SetField("Pre-Alarm", YesNo(event.preAlarm));
  rs.SetField("Walktest", YesNo(event.walktest));
  rs.Update();
}

// A zone row keeps the columns that only devices use as they were.
void StoreZone(Recordset& rs, const QZ700_ZONE_DATA& zone) {
  EditOrAddPoint(rs, AddressOf(zone));
  rs.SetField("Type ID", Integer16(zone.typeId));
  rs.SetField("ReadRequestNumber", Integer16(zone.readRequestNumber));
  rs.SetField("Primary Event", Integer16(zone.primaryEvent));
  rs.SetField("Secondary Event", Integer16(zone.secondaryEvent));
  rs.SetField("Special Zone", Text(zone.specialZone));
  rs.SetField("Device Label", Text(zone.label));
  rs.SetField("CCBE Node", Integer16(zone.ccbeNode));
  rs.SetField("CCBE Zone", Integer16(zone.ccbeZone));
  rs.SetField("Delay Time", Integer16(zone.delayTime));
  rs.SetField("Soak Time", Integer16(zone.soakTime));
  rs.SetField("Abort", Integer16(zone.abort));
  rs.SetField("Cross", Integer16(zone.cross));
  rs.SetField("Disabled Device", YesNo(zone.disabledDevice));
  rs.Update();
}

void StorePanel(Recordset& rs, const QZ700_ANNUNCIATOR_DATA& panel) {
  EditOrAddPanel(rs, panel);
  rs.SetField("ReadRequestNumber", Integer16(panel.readRequestNumber));
  rs.Update();
}

void StorePoint(Recordset& rs, const QZ700_ANNUNCIATOR_DATA& point) {
  EditOrAddAnnunPoint(rs, point);
  rs.SetField("Offset", Integer16(point.offset));
  rs.SetField("Mapping Address", Text(point.mappingAddress));
  rs.SetField("Red LED", YesNo(point.redLed));
  rs.SetField("Yellow LED", YesNo(point.yellowLed));
  rs.SetField("Output Point", YesNo(point.outputPoint));
  for (int i = 0; i < 10; ++i) rs.SetField("Block " + std::to_string(i), YesNo(point.block[i]));
  rs.SetField("ReadRequestNumber", Integer16(point.readRequestNumber));
  rs.Update();
}

// Only the system row: the second model's loops and annunciators are not written here.
void StoreSystem(Recordset& rs, const QZ700_SYSTEM_DATA& system) {
  EditOrAdd(rs, KeyCriteria({"NetworkID", "Node ID"}), {Value(system.networkId), Value(system.node)});
  rs.SetField("NetworkID", Value(system.networkId));
  rs.SetField("Node ID", Value(static_cast<uint8_t>(system.node)));
  rs.SetField("Label", Text(system.label));
  rs.SetField("Silence Inhibit", Integer16(system.silenceInhibit));
  rs.SetField("Auto Silence", Integer16(system.autoSilence));
  rs.SetField("Verification", Integer16(system.verification));
  rs.SetField("Device Blink", YesNo(system.deviceBlink));
  rs.SetField("SLC Device Loop", YesNo(system.slcDeviceLoop));
  rs.SetField("Global Evac", YesNo(system.globalEvac));
  rs.Update();
}

// One record into its table of the run-time or upload/download database.
template <typename Record, typename Store>
LEDGERIO_MGR_ERR WriteOne(const char* table, const Record& record, bool runTime, Store&& store) {
  return WithLockedDatabase(DatabaseSource::Bound(runTime), kReportAs3, [&](Database& db) {
    return StoreRecords(db, table, &record, 1, store);
  });
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QZ700_DEVICE_DATA& device, bool runTime) {
  return WriteOne(kQz700PointTable, device, runTime, StoreDevice);
}

LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QZ700_EVENT& event, bool runTime) {
  return WriteOne(kQz700PointTable, event, runTime, StoreEventStatus);
}

LEDGERIO_MGR_ERR WriteZoneToDatabase(const QZ700_ZONE_DATA& zone, bool runTime) {
  return WriteOne(kQz700PointTable, zone, runTime, StoreZone);
}

LEDGERIO_MGR_ERR WriteAnnunPanelToDatabase(const QZ700_ANNUNCIATOR_DATA& panel, bool runTime) {
  return WriteOne(kQz700PanelTable, panel, runTime, StorePanel);
}

LEDGERIO_MGR_ERR WriteAnnunPointToDatabase(const QZ700_ANNUNCIATOR_DATA& point, bool runTime) {
  return WriteOne(kQz700AnnunPointTable, point, runTime, StorePoint);
}

LEDGERIO_MGR_ERR WriteSystemInfoToDatabase(const QZ700_SYSTEM_DATA& system, bool runTime) {
  return WriteOne(kQz700SystemTable, system, runTime, StoreSystem);
}
