#pragma once
#include <cstdint>

#include <prolarch/system_time.h>

// Version records of the network software's nodes. The application-image loaders fill
// SOFTWARE_VERSION_DATA; the others are kept for programs outside this suite.

// One version: numbers, their text ("unknown" for 255.255) and whether it was found.
struct SOFTWARE_VERSION_ELEMENT {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
  char text[21] = {};  // at most 20 characters
  uint8_t present = 0;
};

// The versions of one node's images, slot 1 first.
struct SOFTWARE_VERSION_DATA {
  static constexpr int kSlots = 7;
  SOFTWARE_VERSION_ELEMENT slot[kSlots];
};

struct AUX_SOFTWARE_VERSION_DATA {
  SOFTWARE_VERSION_ELEMENT boardVersion;
  uint8_t boardType = 0;
  uint8_t boardAddress = 0;
};

struct DATABASE_VERSION_DATA {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
  SYSTEMTIME date{2000, 1, 0, 1, 0, 0, 0, 0};
};

struct AUDIO_DB_VERSION_DATA {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = 0;
  SYSTEMTIME date{2000, 1, 0, 1, 0, 0, 0, 0};
  int32_t hourFormat = 12;
};
