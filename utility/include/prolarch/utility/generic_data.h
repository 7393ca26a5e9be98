#pragma once
#include <cstdint>

#include <prolarch/device_type.h>

// A parsed point address with the fields that travel with it. The address functions read
// and write only `type`, `node`, `addr1` to `addr3` and `system`; the layout is fixed.
struct GENERIC_DATA {
  int32_t reserved1[2];
  deviceType type;
  int32_t node;
  int32_t addr1;
  int32_t addr2;
  int32_t addr3;
  int32_t reserved2[4];
  int32_t system;
  int32_t reserved3[3];
  char text[4][100];
};
