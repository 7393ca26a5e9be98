#pragma once
#include <cstdint>

#include <prolarch/device_type.h>
#include <prolarch/export.h>
#include <prolarch/system_time.h>

// The head that every event record of the panel network starts with: where, what and when.
// Texts are zero-terminated within their arrays.
struct NETWORK_EVENT {
  int32_t systemNumber = 0;  // network id of the node
  int32_t node = 0;
  int32_t addr1 = 0;
  int32_t addr2 = 0;
  uint32_t rawIndex1 = 0;    // the two SCB index bytes as received
  uint32_t rawIndex2 = 0;
  uint32_t spare = 0;
  int32_t eventClass = 0;    // 1 to 4
  deviceType pointType = static_cast<deviceType>(0);
  int32_t typeId = 0;
  int32_t firstEventCode = 0;
  int32_t secondEventCode = 0;
  uint8_t eventNumber = 0;
  uint8_t displayable = 1;
  uint8_t plainFlag = 0;
  uint8_t flag = 1;
  int32_t eventLevel = 5;
  char stateText[20] = {};
  char eventText[25] = {};
  char typeText[20] = {};
  char label[80] = {};
  uint16_t labelWord = 0;
  char additionalText[44] = {};
  uint16_t additionalWord = 0;
  char addressText[22] = {};
  char dateText[20] = {};
  char timeText[20] = {};
  SYSTEMTIME localTime;
};

// Kept for the network software's event handling; nothing in these programs uses it.
class PROLARCH_EXPORT CURRENT_EVENT_MANAGER {
public:
  CURRENT_EVENT_MANAGER() = default;
  CURRENT_EVENT_MANAGER(const CURRENT_EVENT_MANAGER&) = default;
  CURRENT_EVENT_MANAGER& operator=(const CURRENT_EVENT_MANAGER&) = default;
  virtual ~CURRENT_EVENT_MANAGER() = default;
};
