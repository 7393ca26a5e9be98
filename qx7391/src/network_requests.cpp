// The fixed requests of the event service, and the Encode of its decode-only messages.
#include <array>

#include <prolarch/qx7391/network_messages.h>

#include "message_frame.h"

using qx7391::EmitFrame;
using qx7391::kFrameLead;

namespace {

bool EncodeCode(uint8_t code, unsigned char* buffer, unsigned int size, unsigned int* length) {
  const std::array<uint8_t, 2> frame{kFrameLead, code};
  return EmitFrame(frame, buffer, size, length);
}

}  // namespace

bool SIGNAL_ACK_MESS::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  const std::array<uint8_t, 4> frame{kFrameLead, 0x91, signal[0], signal[1]};
  return EmitFrame(frame, buffer, size, length);
}

bool BLOCK_ACKNOWLEDGE_MESS::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  return EncodeCode(0x98, buffer, size, length);
}

bool REQUEST_STATUS_INFORMATION_MESS::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  return EncodeCode(0x9B, buffer, size, length);
}

bool SIGNAL_SILENCE_MESS::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  return EncodeCode(0xA0, buffer, size, length);
}

bool SYSTEM_RESET_MESS::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  return EncodeCode(0xA2, buffer, size, length);
}

bool DATA_REFRESH_MESS::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  return EncodeCode(0xAA, buffer, size, length);
}

bool SIGNAL_INFORMATION_MESS::Encode(unsigned char*, unsigned int, unsigned int* length) const {
  return qx7391::EmitNothing(length);
}

bool PRIORITY_SIGNAL_MESS::Encode(unsigned char*, unsigned int, unsigned int* length) const {
  return qx7391::EmitNothing(length);
}

bool QX7391_DATA_REFRESH_PACKET_MESS::Encode(unsigned char*, unsigned int, unsigned int* length) const {
  return qx7391::EmitNothing(length);
}

bool CCBE_POINT_STATUS_MESS::Encode(unsigned char*, unsigned int, unsigned int* length) const {
  return qx7391::EmitNothing(length);
}
