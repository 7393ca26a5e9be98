#pragma once
#include <cstdint>

// Configuration records of other nodes of the panel network. Nothing in these programs reads
// or writes them; they exist for the network software that shares these headers.

struct PRECEDENCE_DATA {
  uint8_t eventClass = 0;
  uint8_t precedence = 0;
};

struct WBX_SYSTEM_CONFIGURATION_DATA {
  uint8_t nodeAddress = 0;
  uint8_t channelCount = 0;
  uint16_t options = 0;
};

struct KVN_GATEWAY_SYSTEM_CONFIGURATION_DATA {
  uint8_t nodeAddress = 0;
  uint8_t gatewayType = 0;
  int32_t siteNumber = 0;
};

struct REMOTE_DISPLAY_INFO_RDU80 {
  uint8_t address = 0;
  uint8_t options = 0;
  char label[41] = {};
};

struct DPA_ANNUN_BOARD {
  uint8_t board = 0;
  uint8_t pointCount = 0;
  uint8_t enabled = 1;
};

struct DPA_ANNUN_POINT {
  uint8_t board = 0;
  uint8_t point = 0;
  uint8_t enabled = 1;
  uint8_t supervised = 1;
};
