#pragma once
#include <cstdint>
#include <vector>

#include <prolarch/export.h>
#include <prolarch/read_status_data.h>

// Records of the network's audio equipment. Nothing in these programs fills or reads them;
// they exist for the network software that shares these headers. The arrays are vectors, so
// a copy owns its own arrays.

struct AMPX_TONE_INFO_DATA {
  uint8_t tone = 0;
  uint8_t pattern = 0;
};

struct SPKC_ALARM_BUS_NODE_MAPPING {
  uint8_t bus = 0;
  uint8_t node = 0;
};

class PROLARCH_EXPORT AMPX_DATA : public READ_STATUS_DATA {
public:
  int32_t amplifierType = 0;
  int32_t backupAmplifier = 0;
};

class PROLARCH_EXPORT AMPX_SPEAKER_DATA : public READ_STATUS_DATA {
public:
  int32_t circuit = 0;
  uint8_t volume = 255;
};

class PROLARCH_EXPORT SPKC_DATA : public READ_STATUS_DATA {
public:
  int32_t channelCount = 4;
  int32_t defaultChannel = 1;
  uint8_t alarmTone = 5;
  std::vector<uint8_t> channelTone = std::vector<uint8_t>(32);
  std::vector<char> label = std::vector<char>(41);
};

class PROLARCH_EXPORT SPKC_PAM_POINT_DATA : public READ_STATUS_DATA {
public:
  int32_t channel = 1;
  int32_t priority = 2;
  uint8_t volume = 255;
  std::vector<uint8_t> zoneMap = std::vector<uint8_t>(32);
};
