#pragma once
#include <prolarch/qz700_records.h>

// A second-model record of node 7 of site 2, at the given place.
template <typename Record>
Record Qz700At(int32_t loop, int32_t device, deviceType type) {
  Record r;
  r.networkId = 2;
  r.node = 7;
  r.addr1 = loop;
  r.addr2 = device;
  r.pointType = type;
  return r;
}
