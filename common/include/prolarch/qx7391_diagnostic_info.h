#pragma once
#include <cstdint>

#include <prolarch/system_time.h>

// A node's diagnostic counters, time stamps and error lists as an upload read them from the
// panel: filled by the panel model library, written to the ten diagnostics tables by the
// database manager. A plain record, read only by the writer. A date-time counts only when its
// valid flag is not 0; every count and flag is 32-bit unless a width is given.

// The ten reboot times of one kind, then their flags.
struct QX7391_DIAG_TIMES {
  SYSTEMTIME times[10];
  int32_t valid[10];
};

// One panel address with the time the panel recorded it.
struct QX7391_DIAG_STAMPED_ADDRESS {
  uint16_t address;
  SYSTEMTIME time;
  int32_t valid;
};

// One address per loop 1 to 10, then their times, then their flags.
struct QX7391_DIAG_LOOP_ADDRESSES {
  uint16_t addresses[10];
  SYSTEMTIME times[10];
  int32_t valid[10];
};

struct QX7391_DIAG_VALID_PATTERN {
  uint8_t assembly;
  uint8_t bank;
  uint8_t pattern;
  uint8_t savedValue1;
  uint8_t savedValue2;
  int32_t savedCount1;
  int32_t savedCount2;
};

struct QX7391_DIAG_COMM_FAIL {
  int32_t index;
  uint8_t destination;
  uint8_t commFailType;
  uint8_t messageSource;
  uint8_t scbAddress;
  uint8_t messageSize;
  uint8_t messageType;
  uint8_t packetSize;
  uint8_t checksum;
};

struct QX7391_DIAG_COMM_ERR {
  int32_t type;
  int32_t assembly;
  uint8_t count;
};

struct QX7391_DIAG_ASSEMBLY_ERR {
  int32_t assembly;
  uint8_t highestQueue;
  uint8_t headSave;
  uint8_t tailSave;
  uint8_t watchdogUpdateCount;
};

inline constexpr int32_t QX7391_DIAG_VALID_PATTERNS = 80;
inline constexpr int32_t QX7391_DIAG_COMM_FAILS = 13;
inline constexpr int32_t QX7391_DIAG_COMM_ERRS = 36;
inline constexpr int32_t QX7391_DIAG_ASSEMBLY_ERRS = 3;
inline constexpr int32_t QX7391_DIAG_PACKET_SIZE = 14;

struct QX7391_DIAGNOSTIC_INFO {
  int32_t networkId;
  int32_t nodeId;

  SYSTEMTIME lastClearTime;
  int32_t lastClearValid;

  int32_t highestStackLevel;
  int32_t returnStackErrors;
  int32_t irqSchedulerErrors;
  int32_t softwareReboots;
  int32_t porReboots;
  int32_t softwareRebootIdx;
  int32_t porRebootIdx;
  int32_t softwareClears;
  int32_t softwareClearIdx;
  int32_t commDownReboots;
  int32_t commDownRebootIdx;
  int32_t validPatternAllCountCpu;
  int32_t validPatternNewCountCpu;

  SYSTEMTIME initCbeTime;
  int32_t initCbeValid;

  int32_t ccbeBufferErrors;
  int32_t validPatternAllCountQb;
  int32_t validPatternNewCountQb;

  uint16_t labelErrorAddress1;
  uint16_t labelErrorAddress2;

  int32_t validPatternAllCountDia1;
  int32_t validPatternNewCountDia;
  int32_t validPatternAllCountDia2;

  uint16_t typeIdErrorAddress;
  int32_t downloadTimeouts;

  // The overflow block, 180 bytes without gaps.
  uint8_t overflow12Packet[QX7391_DIAG_PACKET_SIZE];
  uint8_t overflow12Counter;
  uint8_t overflowPackets[10][QX7391_DIAG_PACKET_SIZE];  // assemblies 1 to 10
  uint8_t overflowCounters[10];
  uint8_t overflow13Packet[QX7391_DIAG_PACKET_SIZE];
  uint8_t overflow13Counter;

  QX7391_DIAG_TIMES rebootTimes[3];  // software, power-on, comm-down

  SYSTEMTIME softwareClearTimes[7];
  int32_t softwareClearValid[7];
  uint8_t softwareClearPatterns[7][5];

  QX7391_DIAG_STAMPED_ADDRESS zoneTypeIdError;
  QX7391_DIAG_LOOP_ADDRESSES moduleTypeIdErrors;

  QX7391_DIAG_STAMPED_ADDRESS zoneCbeError;
  QX7391_DIAG_LOOP_ADDRESSES detectorCbeErrors;
  QX7391_DIAG_LOOP_ADDRESSES moduleCbeErrors;

  int32_t validPatternCount;
  QX7391_DIAG_VALID_PATTERN validPatterns[QX7391_DIAG_VALID_PATTERNS];

  int32_t commFailCount;
  QX7391_DIAG_COMM_FAIL commFails[QX7391_DIAG_COMM_FAILS];

  int32_t commErrCount;
  QX7391_DIAG_COMM_ERR commErrs[QX7391_DIAG_COMM_ERRS];

  int32_t assemblyErrCount;
  QX7391_DIAG_ASSEMBLY_ERR assemblyErrs[QX7391_DIAG_ASSEMBLY_ERRS];
};
