// The panel's answer to a request it cannot serve.
#include <prolarch/qx7391/read_messages.h>

#include "message_frame.h"
#include "point_index.h"

bool QX7391_INVALID_REQUEST_MESSAGE::Encode(unsigned char*, unsigned int, unsigned int* length) const {
  return qx7391::EmitNothing(length);
}

bool QX7391_INVALID_REQUEST_MESSAGE::Decode(const unsigned char* payload, uint32_t frameLength,
                                            READ_STATUS_DATA* point) {
  if (point == nullptr || !qx7391::FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  qx7391::ReadPointIndex(payload, *point);
  point->reason = payload[2];
  return true;
}
