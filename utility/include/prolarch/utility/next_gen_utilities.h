#pragma once
#include <cstdint>

#include <prolarch/device_type.h>
#include <prolarch/export.h>

// DSNUM: the three-byte binary point address of the newer panels. Holds no data.
// The two directions are not inverses everywhere: the encoder takes DEVICE_DSNUM_AS where
// the decoder gives DEVICE_AS, and a panel's addr3 is decoded from B3 but never encoded.
class PROLARCH_EXPORT NEXT_GEN_UTILITIES {
public:
  // True when the bytes address a point; the address parts a layout does not name keep
  // their values.
  bool ConvertDsnumToAddress(uint8_t b1, uint8_t b2, uint8_t b3, int32_t& addr1, int32_t& addr2, int32_t& addr3,
                             deviceType& type);
  bool ConvertDsnumToAddress(uint8_t b1, uint8_t b2, int32_t& addr1, int32_t& addr2, deviceType& type);
  // Every byte is taken modulo 256; a type without a DSNUM leaves 00 00 00 and a debug line.
  void ConvertAddressToDsnum(deviceType type, int32_t addr1, int32_t addr2, int32_t addr3, uint8_t& b1, uint8_t& b2,
                             uint8_t& b3);
  void ConvertAddressToDsnum(deviceType type, int32_t addr1, int32_t addr2, uint8_t& b1, uint8_t& b2);
};
