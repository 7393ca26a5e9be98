// The read requests: fixed frames of the point or record to read.
#include <array>

#include <prolarch/qx7391/read_messages.h>

#include "message_frame.h"

using qx7391::EmitFrame;
using qx7391::kFrameLead;

bool QX7391_DEVICE_MESSAGE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  const std::array<uint8_t, kRequestLength> frame{
      kFrameLead, 0x41, scbIndex[0], scbIndex[1], 0, 0, requestCode, 0, directionFlag};
  return EmitFrame(frame, buffer, size, length);
}

bool QX7391_ZONE_MESSAGE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  const std::array<uint8_t, kRequestLength> frame{
      kFrameLead, 0x43, scbIndex[0], scbIndex[1], 0, 0, requestCode, 0, directionFlag};
  return EmitFrame(frame, buffer, size, length);
}

bool QX7391_SYSTEM_MESSAGE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  const std::array<uint8_t, 3> frame{kFrameLead, 0x42, 0x01};
  return EmitFrame(std::span(frame).first(flag_ ? 3 : 2), buffer, size, length);
}

bool QX7391_ANNUNCIATOR_MESSAGE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  const std::array<uint8_t, kRequestLength> frame{kFrameLead, 0x40, scbIndex[0], scbIndex[1], requestCode,
                                                  directionFlag};
  return EmitFrame(frame, buffer, size, length);
}

bool QX7391_ANNUN_PANEL_MESSAGE::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  const std::array<uint8_t, kRequestLength> frame{kFrameLead, 0x44, scbIndex[0], scbIndex[1], directionFlag};
  return EmitFrame(frame, buffer, size, length);
}
