#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/network_event.h>
#include <prolarch/read_status_data.h>

// Records of the second panel model. Nothing in these programs fills or sends them; the
// database manager stores them under the column names in the comments. Texts are
// zero-terminated.

// A row of "QZ700 Device Data".
class PROLARCH_EXPORT QZ700_DEVICE_DATA : public READ_STATUS_DATA {
public:
  QZ700_DEVICE_DATA() = default;
  QZ700_DEVICE_DATA(const QZ700_DEVICE_DATA&) = default;
  QZ700_DEVICE_DATA& operator=(const QZ700_DEVICE_DATA&) = default;

  int32_t typeId = 0;
  int32_t primaryEvent = 0;
  int32_t secondaryEvent = 0;
  int32_t cbe[5] = {};  // CBE-1 to CBE-5
  char label[21] = {};  // Device Label
  int32_t alarmSensitivity = 0;
  int32_t verificationCount = 0;
  int32_t alarmLevel = 0;
  int32_t preAlarmLevel = 0;
  int32_t multidetectorSetting = 0;
  uint8_t disabledDevice = 0;
  uint8_t silence = 0;
  uint8_t walktest = 0;
  uint8_t preAlarm = 0;
  uint8_t switchInhibit = 0;
  uint8_t verification = 0;
};

// A zone row of "QZ700 Device Data".
class PROLARCH_EXPORT QZ700_ZONE_DATA : public READ_STATUS_DATA {
public:
  QZ700_ZONE_DATA() = default;
  QZ700_ZONE_DATA(const QZ700_ZONE_DATA&) = default;
  QZ700_ZONE_DATA& operator=(const QZ700_ZONE_DATA&) = default;

  int32_t typeId = 0;
  int32_t primaryEvent = 0;
  int32_t secondaryEvent = 0;
  int32_t ccbeNode = 0;
  int32_t ccbeZone = 0;
  char specialZone[76] = {};
  char label[21] = {};  // Device Label
  int32_t delayTime = 0;
  int32_t soakTime = 0;
  int32_t abort = 0;
  int32_t cross = 0;
  uint8_t disabledDevice = 0;
};

// A panel row of "QZ700 Annunciators" takes only the base fields (addr1 the Annunciator ID);
// a point row of "QZ700 Annunciator Points" also addr2 (Point ID) and the fields below.
class PROLARCH_EXPORT QZ700_ANNUNCIATOR_DATA : public READ_STATUS_DATA {
public:
  QZ700_ANNUNCIATOR_DATA() = default;
  QZ700_ANNUNCIATOR_DATA(const QZ700_ANNUNCIATOR_DATA&) = default;
  QZ700_ANNUNCIATOR_DATA& operator=(const QZ700_ANNUNCIATOR_DATA&) = default;

  int32_t offset = 0;
  int32_t unstored[3] = {};
  char mappingAddress[40] = {};
  uint8_t unstoredFlag = 0;
  uint8_t redLed = 0;
  uint8_t yellowLed = 0;
  uint8_t outputPoint = 0;
  uint8_t block[10] = {};  // Block 0 to Block 9
};

// A row of "QZ700 System Data".
class PROLARCH_EXPORT QZ700_SYSTEM_DATA : public READ_STATUS_DATA {
public:
  QZ700_SYSTEM_DATA() = default;
  QZ700_SYSTEM_DATA(const QZ700_SYSTEM_DATA&) = default;
  QZ700_SYSTEM_DATA& operator=(const QZ700_SYSTEM_DATA&) = default;

  char label[41] = {};
  int32_t silenceInhibit = 0;
  int32_t autoSilence = 0;
  int32_t verification = 0;
  uint8_t deviceBlink = 0;
  uint8_t slcDeviceLoop = 0;
  uint8_t globalEvac = 0;  // Global Evac
};

// An event of the second model: the event head, then bytes of its own.
struct QZ700_EVENT : NETWORK_EVENT {
  uint8_t reservedA[8] = {};
  uint8_t preAlarm = 0;
  uint8_t reservedB = 0;
  uint8_t walktest = 0;
  uint8_t reservedC = 0;
  uint8_t disabledDevice = 0;
};
