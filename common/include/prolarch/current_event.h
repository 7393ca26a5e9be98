#pragma once
#include <cstdint>

#include <prolarch/system_time.h>

// One event of the panel network as the libraries pass it around: the panel model's event
// decoders fill it, the history database stores it, the line printer prints it. Texts are
// zero-terminated within their arrays. The reserved fields belong to the network programs
// outside this system.
struct CURRENT_EVENT {
  int32_t siteNumber = 0;  // also the system number of the address text
  int32_t node = 0;
  int32_t addr1 = 0;
  int32_t addr2 = 0;
  int32_t reservedA = 0;
  int32_t scbIndex1 = 0;  // the SCB index bytes as received
  int32_t scbIndex2 = 0;
  int32_t reservedB = 0;
  int32_t pointType = 0;
  int32_t markerState = 2;   // the detail print marks the event with "*" when 1
  int32_t eventState = 0;    // 1 active, 2 cleared, 3 acknowledged (4 for the network's own)
  int32_t eventCode = 0;     // 100 to 332
  uint8_t eventClass = 0;    // the event's number within its state
  int32_t troubleCode = 0;   // the event code of a trouble
  int32_t reservedC[2] = {};
  uint8_t troubleFlag = 0;
  int32_t eventIdentifier = 0;
  int32_t markerException = 0;  // no "*" mark when 2
  int32_t reservedD = 0;
  uint8_t flagBeforeDisplayable = 0;
  uint8_t displayable = 1;
  uint8_t flagAfterDisplayable = 1;
  uint8_t reservedFlags[2] = {1, 0};
  int32_t eventLevel = 5;  // 1 to 5
  uint8_t reservedE = 1;
  uint8_t reservedF[4] = {};
  SYSTEMTIME timeStamp;   // local time at which the event was decoded
  char shortText[20] = {};
  char eventText[25] = {};
  char deviceTypeText[20] = {};
  char label[82] = {};
  char additionalLabel[46] = {};
  char addressText[22] = {};
  char timeText[20] = {};
  char reservedText[20] = {};
  char dateText[20] = {};
  char operatorText[40] = {};
  char reservedTextB[41] = {};
  uint8_t reservedG[3] = {};
};
