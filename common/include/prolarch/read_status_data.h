#pragma once
#include <cstdint>

#include <prolarch/device_type.h>
#include <prolarch/export.h>
#include <prolarch/kelva_net_user.h>

// The base of every panel record: where the point is and what kind it is. Only derived
// records are made; copies copy every field.
class PROLARCH_EXPORT READ_STATUS_DATA {
public:
  virtual ~READ_STATUS_DATA() = default;

  int32_t networkId = 0;          // the site of the node (NetworkID)
  int32_t node = 0;               // Node ID
  uint32_t reservedA = 0;
  int32_t addr1 = 0;              // loop, or annunciator number
  int32_t addr2 = 0;              // device, zone or annunciator point number
  uint32_t reservedB = 0;
  uint32_t readRequestNumber = 0; // stored as 16 bits in the database
  uint8_t statusByteA = 0;
  uint16_t statusWordA = 0;
  uint16_t statusWordB = 0;
  uint8_t statusByteB = 0;
  uint8_t statusByteC = 0;
  uint8_t statusByteD = 0;
  deviceType pointType = DEVICE_INVALID;
  uint32_t reservedC = 0;
  KELVA_NODE nodeType = KELVA_NODE_NONE;  // the layout a programming message encodes for
  uint32_t reason = 0;                    // reason byte of an invalid-request reply
  uint16_t reservedD = 0;

protected:
  READ_STATUS_DATA() = default;
  READ_STATUS_DATA(const READ_STATUS_DATA&) = default;
  READ_STATUS_DATA& operator=(const READ_STATUS_DATA&) = default;
};
