#pragma once
#include <cstdint>

// The kind of a point address. The comment gives each kind's text form after the node
// ({1}, {2}, {3} stand for addr1, addr2, addr3).
enum deviceType : int32_t {
  DEVICE_DETECTOR = 1,            // L{1} D{2}: loop detector
  DEVICE_MODULE = 2,              // L{1} M{2}: loop module
  DEVICE_ZONE = 3,                // Z{2}
  DEVICE_ZONE_F = 4,              // ZF{2}
  DEVICE_ZONE_R = 5,              // ZR{2}
  DEVICE_ANNUNCIATOR = 6,         // A{1}, then P{2} when addr2 is not 0
  DEVICE_B = 7,                   // B{2}
  DEVICE_P = 8,                   // P{1}, a separator, {2}
  DEVICE_PANEL = 9,               // [A{3}] T{2}: the panel itself
  DEVICE_T = 10,                  // T{1}; formatted only
  DEVICE_PORT = 11,               // formatted only
  DEVICE_ZONE_C = 16,             // ZC{2}
  DEVICE_ZONE_L = 17,             // ZL{2}
  DEVICE_ZONE_T = 18,             // ZT{2}
  DEVICE_S = 19,                  // S{2}
  DEVICE_DSNUM_AS = 20,           // DSNUM encoding only; decodes as DEVICE_AS
  DEVICE_FS = 21,                 // FS{2}
  DEVICE_DSNUM_D2 = 22,           // DSNUM decoding only
  DEVICE_IAS = 26,                // I{1} A{2} S{3}, 255 written "*"
  DEVICE_NODE = 31,               // the node itself
  DEVICE_AS = 32,                 // A{1} S{2}; long form only
  DEVICE_NODE_ITEM_9 = 33,        // nothing after the node; long form only
  DEVICE_NODE_ITEM_8 = 34,        // nothing after the node; long form only
  DEVICE_INVALID = 100            // no point: a text that is not an address, or none set
};
