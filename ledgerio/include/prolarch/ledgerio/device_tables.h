#pragma once
#include <cstdint>

#include <prolarch/device_type.h>
#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/qx7391_device_data.h>
#include <prolarch/qx7391_event.h>
#include <prolarch/qx7391_zone_data.h>

// Loop detectors, loop modules and software zones: rows of "QX7391 Device Data", keyed by
// [NetworkID], [Node ID], [Loop ID], [Device ID] and [Type].
//
// Writers store each record by its key, overwriting a stored row in place or adding one, in one
// transaction per call. The single-record writers use the run-time (runTime) or upload/download
// database; the array writers the file at the path, where a record that fails is reported, left
// out and the others stored (result 3). A text longer than its column fails its record.
//
// Readers select by node number alone (an upload stores site 0) and fill the caller's array from
// element 0 in the order the table yields the rows; `count` is 0 before they wait for the lock.
// Rows of the node that belong to more than one site are not read (3), a row that fails is
// reported and skipped (3), and a reader stops when the caller's array is full (3). Texts are cut
// to their fields; a Null text reads as "".

// Devices per loop and per kind (detectors or modules) that a reader's array holds.
inline constexpr uint16_t LEDGERIO_DEVICES_PER_LOOP = 99;
inline constexpr uint16_t LEDGERIO_LOOPS = 10;
inline constexpr uint16_t LEDGERIO_ZONES = 240;
inline constexpr uint8_t LEDGERIO_ZONES_OF_LOW_HALF = 120;

PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QX7391_DEVICE_DATA& device, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QX7391_DEVICE_DATA* devices, uint16_t count,
                                                       const char* path);
// The status a panel reported for a point, into the point's row of the run-time or
// upload/download database (added when missing). The row's CBE, annunciator maps, levels and
// read request number stay as they were.
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteDeviceToDatabase(const QX7391_EVENT& event, bool runTime);

// The node's detectors (type 1) or modules (type 2), or both for any other type, of one loop
// or of all loops (loop 0). The array holds 99 devices for each loop and kind asked for.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadDevicesFromDatabase(uint8_t node, uint8_t loop, deviceType type,
                                                         QX7391_DEVICE_DATA* devices, uint16_t& count,
                                                         const char* path);

PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteZoneToDatabase(const QX7391_ZONE_DATA& zone, bool runTime);
PROLARCH_EXPORT LEDGERIO_MGR_ERR WriteZoneToDatabase(const QX7391_ZONE_DATA* zones, uint16_t count, const char* path);

// The node's zones 1 to 120 (selector 1), 121 to 240 (selector 2) or all (any other selector).
// The array holds 120 zones for a half and 240 for all.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadZonesFromDatabase(uint8_t node, uint8_t selector, QX7391_ZONE_DATA* zones,
                                                       uint16_t& count, const char* path);
