#pragma once
#include <gtest/gtest.h>

#include <prolarch/ledgerio/annunciator_tables.h>
#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/ledgerio/system_tables.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// A whole node as the editor would store it: every device of every loop, every zone, every
// annunciator with its 64 points, each with settings that differ from its neighbours'.
struct NodeFixture {
  int32_t site = 0;
  uint8_t node = 0;
  KELVA_NODE type = KELVA_NODE_QX7391;
  QX7391_SYSTEM_DATA system;
  std::vector<QX7391_DEVICE_DATA> devices;
  std::vector<QX7391_ZONE_DATA> zones;
  std::vector<QX7391_ANNUNCIATOR_DATA> panels;
  std::vector<QX7391_ANNUNCIATOR_DATA> points;

  int32_t Loops() const { return type == KELVA_NODE_QX7391 ? 10 : 4; }

  QX7391_DEVICE_DATA& Device(int32_t loop, deviceType kind, int32_t device) {
    for (QX7391_DEVICE_DATA& d : devices) {
      if (d.addr1 == loop && d.pointType == kind && d.addr2 == device) return d;
    }
    ADD_FAILURE() << "no device L" << loop << " " << kind << " " << device;
    return devices.front();
  }
  QX7391_ZONE_DATA& Zone(int32_t zone) { return zones[static_cast<size_t>(zone - 1)]; }

  void WriteTo(const std::string& path) const {
    ASSERT_EQ(WriteSystemInfoToDatabase(system, path.c_str()), LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(WriteMiscXldrInfoToDatabase(node, 1, path.c_str()), LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(WriteDeviceToDatabase(devices.data(), static_cast<uint16_t>(devices.size()), path.c_str()),
              LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(WriteZoneToDatabase(zones.data(), static_cast<uint16_t>(zones.size()), path.c_str()),
              LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(WriteAnnunPanelToDatabase(panels.data(), static_cast<uint16_t>(panels.size()), path.c_str()),
              LEDGERIO_MGR_SUCCESS);
    ASSERT_EQ(WriteAnnunPointToDatabase(points.data(), static_cast<uint16_t>(points.size()), path.c_str()),
              LEDGERIO_MGR_SUCCESS);
  }
};

namespace node_fixture {

template <size_t N>
void Format(char (&field)[N], const char* format, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
  std::snprintf(field, N, format, a, b, c);
}

template <typename Record>
void SetBase(Record& record, const NodeFixture& f, int32_t addr1, int32_t addr2, deviceType kind) {
  record.networkId = f.site;
  record.node = f.node;
  record.addr1 = addr1;
  record.addr2 = addr2;
  record.pointType = kind;
  record.readRequestNumber = 9;
}

inline QX7391_DEVICE_DATA MakeDevice(const NodeFixture& f, int32_t loop, deviceType kind, int32_t device) {
  QX7391_DEVICE_DATA d;
  SetBase(d, f, loop, device, kind);
  const int32_t i = loop * 7 + device + (kind == DEVICE_MODULE ? 3 : 0);
  d.typeId = i % 121;
  d.primaryEvent = 5;
  d.secondaryEvent = 6;
  Format(d.label, kind == DEVICE_DETECTOR ? "ROOM %d-%d SMOKE" : "ROOM %d-%d RELAY", loop, device);
  if (device == 99) Format(d.label, "%020d", loop);  // a label that fills the panel's 20 characters
  d.forwardActivated = i % 3 != 0 ? 1 : 0;
  const int32_t otherLoop = (i % f.Loops()) + 1;
  if (d.forwardActivated != 0) {
    Format(d.cbe, "(Z%d L%dD%d )", i % 240 + 1, otherLoop, device % 99 + 1);
    if (i % 11 == 0) Format(d.cbe, "()");
  } else {
    Format(d.cbe, "OR(Z%d L%dM%d)", i % 240 + 1, otherLoop, (device + 5) % 99 + 1);
  }
  if (i % 5 != 0) {
    d.annunciatorPanelMap = i % 32 + 1;
    d.annunciatorPointMap = i % 64 + 1;
  }
  d.verificationCount = 3;
  d.alarmLevel = 40;
  d.clearAirLevel = 12;
  d.sensitivity = i % 4;
  d.verificationOrSilence = i % 2;
  d.dayNightOrWalktest = (i / 2) % 2;
  d.disabled = i % 7 == 0 ? 1 : 0;
  d.tracking = (i / 3) % 2;
  return d;
}

inline QX7391_ZONE_DATA MakeZone(const NodeFixture& f, int32_t zone) {
  QX7391_ZONE_DATA z;
  SetBase(z, f, 0, zone, DEVICE_ZONE);
  z.forwardActivated = zone <= f.system.zoneBoundary ? 1 : 0;
  z.typeId = z.forwardActivated != 0 ? 22 : 23;
  Format(z.label, "ZONE %d", zone);
  z.primaryEvent = 1;
  if (z.forwardActivated != 0) {
    Format(z.cbe, zone % 4 == 0 ? "()" : "(Z%d )", (zone * 3) % 240 + 1);
  } else {
    Format(z.cbe, zone % 4 == 0 ? "OR()" : "AND(Z%d NOT(Z%d))", zone % 240 + 1, (zone + 7) % 240 + 1);
  }
  std::strcpy(z.ccbe, z.forwardActivated != 0 ? "()" : "OR()");
  if (z.forwardActivated == 0 && zone % 3 != 0) {
    std::snprintf(z.ccbe, sizeof z.ccbe, "OR(N%dZ%d AND(N%dZ%d NOT(N7Z3)))", f.node, (zone + 1) % 240 + 1,
                  zone % 200 + 1, zone);
  }
  if (zone % 5 == 0) {
    z.annunciatorPanelMap = zone % 32 + 1;
    z.annunciatorPointMap = zone % 64 + 1;
  }
  z.disabled = zone % 9 == 0 ? 1 : 0;
  return z;
}

// The whole node: ten loops for the ten-loop layout, four for the four-loop one.
inline NodeFixture FullNode(int32_t site, uint8_t node, KELVA_NODE type) {
  NodeFixture f;
  f.site = site;
  f.node = node;
  f.type = type;
  QX7391_SYSTEM_DATA& s = f.system;
  s.networkId = site;
  s.node = node;
  s.qx7391Database = type == KELVA_NODE_QX7391 ? 1 : 0;
  std::snprintf(s.jobName, sizeof s.jobName, "JOB OF NODE %d", node);
  s.zoneBoundary = 100;
  s.alarmVerificationTime = 30;
  s.batteryStandby = 1;
  s.batteryCapacity = 64;
  s.deviceBlink = 1;
  s.keyLock = 1;
  s.databaseIdentifier[0] = 0x78;
  s.databaseIdentifier[1] = 0x56;
  for (int32_t loop = 1; loop <= f.Loops(); ++loop) {
    s.loopStyle[loop] = loop % 2 ? 4 : 6;
    s.detectorMode[loop] = loop % 3 == 0 ? 1 : 0;
    s.moduleMode[loop] = 1;
  }
  for (int32_t loop = 1; loop <= f.Loops(); ++loop) {
    for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      for (int32_t device = 1; device <= 99; ++device) f.devices.push_back(MakeDevice(f, loop, kind, device));
    }
  }
  for (int32_t zone = 1; zone <= 240; ++zone) f.zones.push_back(MakeZone(f, zone));
  for (int32_t annunciator = 1; annunciator <= 32; ++annunciator) {
    s.annunciatorInstalled[annunciator] = 1;
    QX7391_ANNUNCIATOR_DATA& panel = f.panels.emplace_back();
    SetBase(panel, f, annunciator, 0, DEVICE_ANNUNCIATOR);
    Format(panel.text, "ANNUNCIATOR %d", annunciator);
    for (int32_t point = 1; point <= 64; ++point) {
      QX7391_ANNUNCIATOR_DATA& p = f.points.emplace_back();
      SetBase(p, f, annunciator, point, DEVICE_ANNUNCIATOR);
      p.typeId = (annunciator + point) % 121;
      p.redLed = point % 2;
      p.yellowLed = (point / 2) % 2;
    }
  }
  return f;
}

}  // namespace node_fixture
