#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/qz700_records.h>

// The tables of the second panel model in the run-time (runTime) or upload/download database.
// Each writer stores one record by its key, overwriting a stored row in place or adding one:
// devices, zones and events in "QZ700 Device Data" (keyed by [NetworkID], [Node ID], [Loop ID],
// [Device ID] and [Type], so a zone and a device with the same five values are one row, each
// write setting only its own columns), panels in "QZ700 Annunciators", points in "QZ700
// Annunciator Points" and the system row in "QZ700 System Data" (loops and annunciators are
// left alone). 6 when the manager lock is not obtained, the open's result (10, 15), 3 after a
// database error, which is reported; a text longer than its column fails the record.

// One device type of the second model: a row of "QZ700 Device Type".
class PROLARCH_EXPORT QZ700_DEVICE {
public:
  QZ700_DEVICE() = default;
  QZ700_DEVICE(const QZ700_DEVICE&) = default;
  QZ700_DEVICE& operator=(const QZ700_DEVICE&) = default;

  uint8_t displayable = 0;
  uint8_t detector = 0;
  uint8_t module = 0;
  uint8_t resetable = 1;
  uint8_t supervisory = 0;
  uint8_t security = 0;
  char mnemonic[10] = {};  // zero-terminated
  int32_t typeId = 0;
  char description[20] = {};  // zero-terminated
};

// Kept for the network software, which derives its second-model type table from it.
class PROLARCH_EXPORT QZ700_DEVICE_TABLE {
public:
  QZ700_DEVICE_TABLE() = default;
  QZ700_DEVICE_TABLE(const QZ700_DEVICE_TABLE&) = default;
  QZ700_DEVICE_TABLE& operator=(const QZ700_DEVICE_TABLE&) = default;
  virtual ~QZ700_DEVICE_TABLE();
};

PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QZ700_DEVICE_DATA& device, bool runTime);
// The status a panel reported for a point: its events, type, label and three flags.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QZ700_EVENT& event, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteZoneToDatabase(const QZ700_ZONE_DATA& zone, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteAnnunPanelToDatabase(const QZ700_ANNUNCIATOR_DATA& panel, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteAnnunPointToDatabase(const QZ700_ANNUNCIATOR_DATA& point, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteSystemInfoToDatabase(const QZ700_SYSTEM_DATA& system, bool runTime);

// How many device types the caller's array of the reader below holds.
inline constexpr uint16_t LEDGERIO_QZ700_DEVICE_TYPE_CAPACITY = 256;

// Fills the objects that the first `count` pointers of `types` point to from "QZ700 Device Type"
// of the run-time database, in table order. A catalogue with more rows gives 3 with the array
// full; a text longer than its field is cut and terminated, a Null one reads as "". 16 when
// another connection holds the database, 3 after any other database error.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadDeviceTypes(uint16_t& count, QZ700_DEVICE** const types);
