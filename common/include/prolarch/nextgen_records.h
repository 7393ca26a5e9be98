#pragma once
#include <cstdint>
#include <vector>

#include <prolarch/export.h>
#include <prolarch/read_status_data.h>

// Records of the next panel generation. Nothing in these programs fills or reads them; they
// exist for the network software that shares these headers. The arrays are vectors, so a
// copy owns its own arrays.

struct NEXTGEN_SYSTEM_SPECIAL_FUNC_DATA {
  uint8_t function = 0;
  uint8_t enabled = 0;
  uint16_t parameter = 0;
};

struct NEXTGEN_HOLIDAY_LIST_INFO {
  uint8_t month[16] = {};
  uint8_t day[16] = {};
};

struct NEXTGEN_DAYLITE_SAVINGS_INFO {
  uint8_t enabled = 0;
  uint8_t startMonth = 0;
  uint8_t startWeek = 0;
  uint8_t endMonth = 0;
  uint8_t endWeek = 0;
};

struct NEXTGEN_POINT_MAPPING_DATA {
  uint16_t sourcePoint = 0;
  uint16_t mappedPoint = 0;
};

class PROLARCH_EXPORT NEXTGEN_CUSTOM_ACTION_MSG_INFO : public READ_STATUS_DATA {
public:
  int32_t messageNumber = 0;
  char text[41] = {};
};

class PROLARCH_EXPORT NEXTGEN_DAILY_OCCUPY_SCHED_INFO : public READ_STATUS_DATA {
public:
  uint8_t startHour = 0;
  uint8_t startMinute = 0;
  uint8_t endHour = 0;
  uint8_t endMinute = 0;
};

class PROLARCH_EXPORT NEXTGEN_WEEKLY_OCCUPY_SCHED_INFO : public READ_STATUS_DATA {
public:
  uint8_t dailySchedule[7] = {};
};

class PROLARCH_EXPORT NEXT_GEN_LOOP_DATA : public READ_STATUS_DATA {
public:
  int32_t style = 4;
  int32_t protocol = 0;
};

class PROLARCH_EXPORT NEXT_GEN_PANEL_CIRCUIT_DATA : public READ_STATUS_DATA {
public:
  int32_t typeId = 0;
  char label[41] = {};
};

class PROLARCH_EXPORT NEXT_GEN_ANNUNCIATOR_DATA : public READ_STATUS_DATA {
public:
  int32_t annunciatorType = 0;
  char label[41] = {};
};

class PROLARCH_EXPORT NEXT_GEN_ANNUN_POINT_DATA : public READ_STATUS_DATA {
public:
  int32_t typeId = 0;
  uint8_t redLed = 0;
  uint8_t yellowLed = 0;
};

class PROLARCH_EXPORT NEXT_GEN_DEVICE_DATA : public READ_STATUS_DATA {
public:
  int32_t typeId = 0;
  int32_t alarmLevel = 2;
  int32_t verificationCount = 1;
  uint8_t zoneMembership = 255;
  std::vector<uint8_t> equation = std::vector<uint8_t>(64);
  std::vector<char> label = std::vector<char>(41);
};

class PROLARCH_EXPORT NEXT_GEN_SYSTEM_DATA : public READ_STATUS_DATA {
public:
  int32_t loopCount = 4;
  int32_t alarmVerificationTime = 25;
  int32_t hourFormat = 12;
  uint8_t enabled = 1;
  std::vector<uint8_t> loopStyle = std::vector<uint8_t>(16);
  std::vector<char> jobName = std::vector<char>(41);
};
