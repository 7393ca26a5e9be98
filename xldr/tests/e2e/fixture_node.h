#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <prolarch/ledgerio/annunciator_tables.h>
#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/ledgerio/system_tables.h>

// A node as the editor stores it, with loops 2 and 5: every detector and module of both
// loops, every zone (CBE and CCBE equations among them), and four annunciators with their
// points; made for a ten-loop panel unless `qx7391Database` is 0. Returns false when a
// writer fails.
inline bool WriteFixtureNode(uint8_t node, const std::string& path, uint8_t qx7391Database = 1) {
  QX7391_SYSTEM_DATA system;
  system.node = node;
  system.qx7391Database = qx7391Database;
  std::snprintf(system.jobName, sizeof system.jobName, "FIXTURE NODE %d", node);
  system.zoneBoundary = 100;
  system.alarmVerificationTime = 30;
  system.batteryStandby = 1;
  system.batteryCapacity = 64;
  system.keyLock = 1;
  for (const int loop : {2, 5}) {
    system.loopStyle[loop] = loop == 2 ? 4 : 6;
    system.detectorMode[loop] = 1;
    system.moduleMode[loop] = 1;
  }
  for (int annunciator = 1; annunciator <= 4; ++annunciator) system.annunciatorInstalled[annunciator] = 1;

  std::vector<QX7391_DEVICE_DATA> devices;
  for (const int loop : {2, 5}) {
    for (const deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      for (int device = 1; device <= 99; ++device) {
        QX7391_DEVICE_DATA& d = devices.emplace_back();
        const int i = loop * 7 + device + (kind == DEVICE_MODULE ? 3 : 0);
        d.node = node;
        d.addr1 = loop;
        d.addr2 = device;
        d.pointType = kind;
        d.typeId = kind == DEVICE_DETECTOR ? 1 + i % 5 : 20 + i % 7;
        std::snprintf(d.label, sizeof d.label, kind == DEVICE_DETECTOR ? "ROOM %d-%d SMOKE" : "ROOM %d-%d RELAY", loop,
                      device);
        d.forwardActivated = i % 3 != 0 ? 1 : 0;
        if (d.forwardActivated != 0) {
          std::snprintf(d.cbe, sizeof d.cbe, "(Z%d L%dD%d )", i % 240 + 1, loop, device % 99 + 1);
        } else {
          std::snprintf(d.cbe, sizeof d.cbe, "OR(Z%d L%dM%d)", i % 240 + 1, loop == 2 ? 5 : 2, (device + 5) % 99 + 1);
        }
        if (i % 5 != 0) {
          d.annunciatorPanelMap = i % 4 + 1;
          d.annunciatorPointMap = i % 64 + 1;
        }
        d.verificationCount = 3;
        d.alarmLevel = 40;
        d.clearAirLevel = 12;
        d.sensitivity = i % 3;
        d.disabled = i % 7 == 0 ? 1 : 0;
      }
    }
  }

  std::vector<QX7391_ZONE_DATA> zones;
  for (int zone = 1; zone <= 240; ++zone) {
    QX7391_ZONE_DATA& z = zones.emplace_back();
    z.node = node;
    z.addr2 = zone;
    z.pointType = DEVICE_ZONE;
    z.forwardActivated = zone <= system.zoneBoundary ? 1 : 0;
    z.typeId = z.forwardActivated != 0 ? 22 : 23;
    std::snprintf(z.label, sizeof z.label, "ZONE %d", zone);
    if (z.forwardActivated != 0) {
      std::snprintf(z.cbe, sizeof z.cbe, zone % 4 == 0 ? "()" : "(Z%d )", (zone * 3) % 240 + 1);
      std::strcpy(z.ccbe, "()");
    } else {
      std::snprintf(z.cbe, sizeof z.cbe, "AND(Z%d NOT(Z%d))", zone % 240 + 1, (zone + 7) % 240 + 1);
      std::strcpy(z.ccbe, "OR()");
      if (zone % 3 != 0) {
        std::snprintf(z.ccbe, sizeof z.ccbe, "OR(N%dZ%d AND(N%dZ%d NOT(N7Z3)))", node, (zone + 1) % 240 + 1,
                      zone % 200 + 1, zone);
      }
    }
    z.disabled = zone % 9 == 0 ? 1 : 0;
  }

  std::vector<QX7391_ANNUNCIATOR_DATA> panels;
  std::vector<QX7391_ANNUNCIATOR_DATA> points;
  for (int annunciator = 1; annunciator <= 4; ++annunciator) {
    QX7391_ANNUNCIATOR_DATA& panel = panels.emplace_back();
    panel.node = node;
    panel.addr1 = annunciator;
    panel.pointType = DEVICE_ANNUNCIATOR;
    std::snprintf(panel.text, sizeof panel.text, "ANNUNCIATOR %d", annunciator);
    for (int point = 1; point <= 64; ++point) {
      QX7391_ANNUNCIATOR_DATA& p = points.emplace_back();
      p.node = node;
      p.addr1 = annunciator;
      p.addr2 = point;
      p.pointType = DEVICE_ANNUNCIATOR;
      p.typeId = (annunciator + point) % 121;
      p.redLed = point % 2;
      p.yellowLed = (point / 2) % 2;
    }
  }

  const char* file = path.c_str();
  return WriteSystemInfoToDatabase(system, file) == LEDGERIO_MGR_SUCCESS &&
         WriteMiscXldrInfoToDatabase(node, 1, file) == LEDGERIO_MGR_SUCCESS &&
         WriteDeviceToDatabase(devices.data(), static_cast<uint16_t>(devices.size()), file) == LEDGERIO_MGR_SUCCESS &&
         WriteZoneToDatabase(zones.data(), static_cast<uint16_t>(zones.size()), file) == LEDGERIO_MGR_SUCCESS &&
         WriteAnnunPanelToDatabase(panels.data(), static_cast<uint16_t>(panels.size()), file) == LEDGERIO_MGR_SUCCESS &&
         WriteAnnunPointToDatabase(points.data(), static_cast<uint16_t>(points.size()), file) == LEDGERIO_MGR_SUCCESS;
}
