#pragma once
#include <prolarch/qx7391/nonvol_image.h>

#include <memory>

#include "ccbe_area_builder.h"
#include "nonvol_layout.h"

// An image whose bytes and database record a test can reach.
class TestImage : public NONVOL_IMAGE_QX7391 {
public:
  uint8_t Byte(uint8_t memoryType, uint8_t bank, uint16_t address) const {
    return image_[*qx7391::SpaceOffset(memoryType, bank) + address];
  }
  void SetByte(uint8_t memoryType, uint8_t bank, uint16_t address, uint8_t value) {
    image_[*qx7391::SpaceOffset(memoryType, bank) + address] = value;
  }
  const std::array<uint8_t, kImageSize>& Bytes() const { return image_; }
  QX7391_SYSTEM_DATA& DatabaseRecord() { return databaseSystem_; }
  std::unique_ptr<CCBE_AREA_BUILDER>& Builder() { return ccbeBuilder_; }
};
