#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/qx7391_device.h>

// The read-only catalogues of the run-time database (the kind 2 binding), each read whole in
// table order: a row's position is its number. The caller's arrays hold what the panel model
// allocates; a catalogue with more rows gives 3 with the array full, and a text longer than its
// buffer is cut and terminated. A Null text reads as "". 16 when another connection holds the
// database, 3 after any other database error, with the rows read so far counted.

inline constexpr uint16_t LEDGERIO_DEVICE_TYPE_CAPACITY = 121;
inline constexpr uint16_t LEDGERIO_POINT_TROUBLE_CAPACITY = 26;
inline constexpr uint16_t LEDGERIO_POINT_TROUBLE_TEXT_SIZE = 40;
inline constexpr uint16_t LEDGERIO_SYSTEM_TROUBLE_CAPACITY = 255;
inline constexpr uint16_t LEDGERIO_SYSTEM_TROUBLE_TEXT_SIZE = 70;
inline constexpr uint16_t LEDGERIO_ANX_TROUBLE_CAPACITY = 21;
inline constexpr uint16_t LEDGERIO_ANX_TROUBLE_TEXT_SIZE = 40;

// Fills the objects that the first `count` pointers of `types` point to from "QX7391DeviceType".
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadDeviceTypes(uint16_t& count, QX7391_DEVICE** const types);
// Copies [Trouble Description] of each row into the buffers that `texts` points to.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadQx7391PointTroubleTypes(uint16_t& count, char** const texts);
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadQx7391SystemTroubleTypes(uint16_t& count, char** const texts);
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadQx7391AnxTroubleTypes(uint16_t& count, char** const texts);
