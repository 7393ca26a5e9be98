// The point and system commands: fixed frames the caller fills.
#include <array>

#include <prolarch/qx7391/programming_messages.h>

#include "message_frame.h"

void QX7391_POINT_COMMAND::SetCommand(unsigned char a, unsigned char b, unsigned char c) {
  command_[0] = a;
  command_[1] = b;
  command_[2] = c;
  set_ = true;
}

bool QX7391_POINT_COMMAND::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  if (!set_) return qx7391::RefuseFrame(length);
  const std::array<uint8_t, kLength> frame{qx7391::kFrameLead, 0x60, command_[0], command_[1], command_[2]};
  return qx7391::EmitFrame(frame, buffer, size, length);
}

bool QX7391_SYSTEM_COMMAND::Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const {
  const std::array<uint8_t, kLength> frame{qx7391::kFrameLead, 0x61, command_};
  return qx7391::EmitFrame(frame, buffer, size, length);
}
