#pragma once
#include <cstdint>

#include <prolarch/cbe_record.h>
#include <prolarch/export.h>
#include <prolarch/read_status_data.h>

// One loop detector (point type 1) or module (point type 2): addr1 the loop 1..10, addr2 the
// device 1..99. Stored as a row of "QX7391 Device Data". Texts are zero-terminated.
class PROLARCH_EXPORT QX7391_DEVICE_DATA : public READ_STATUS_DATA {
public:
  QX7391_DEVICE_DATA() = default;
  QX7391_DEVICE_DATA(const QX7391_DEVICE_DATA&) = default;
  QX7391_DEVICE_DATA& operator=(const QX7391_DEVICE_DATA&) = default;

  int32_t typeId = 0;          // Type ID: index into the device-type table
  int32_t primaryEvent = 0;    // Primary Event
  int32_t secondaryEvent = 0;  // Secondary Event
  char label[82] = {};         // Device Label; the panel keeps 20 characters
  uint8_t binaryCbe[CBE_RECORD_SIZE] = {};  // the equation as the panel holds it
  char cbe[81] = {};                        // CBE: the equation as text
  int32_t annunciatorPanelMap = 0;
  int32_t annunciatorPointMap = 0;
  int32_t verificationCount = 0;
  int32_t alarmLevel = 0;
  int32_t clearAirLevel = 0;
  uint8_t forwardActivated = 0;  // 1: the CBE is a forward equation; 0: a reverse one
  int32_t sensitivity = 0;       // 0, 1 or 2
  uint8_t optionBit5 = 0;        // kept from a read, written back by programming
  uint8_t verificationOrSilence = 0;
  uint8_t dayNightOrWalktest = 0;
  uint8_t disabled = 0;  // Disabled Device or Offhook
  uint8_t tracking = 0;
};
