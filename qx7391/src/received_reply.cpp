// What the link hands over, in the terms of the reply decoders, and the one table of their
// lengths.
#include <prolarch/qx7391/received_reply.h>

#include <algorithm>

#include <prolarch/qx7391/memory_block_messages.h>
#include <prolarch/qx7391/read_messages.h>

#include "message_frame.h"

namespace {

constexpr uint32_t kChecksumLength = 1;

struct ReplyLength {
  uint16_t code;
  uint32_t length;
  bool atLeast;  // a header, the text running to the frame's end
};
constexpr ReplyLength kReplyLengths[] = {
    {0x4034, QX7391_INFO_MEMORY_BLOCK_MSG::kReplyLength, false},
    {0x4035, QX7391_DOWNLOAD_STATUS_MSG::kReplyLength, false},
    {0x4050, QX7391_ANNUNCIATOR_MESSAGE::kReplyLength, false},
    {0x4051, QX7391_DEVICE_MESSAGE::kReplyLength, false},
    {0x4052, QX7391_SYSTEM_MESSAGE::kReplyLength, false},
    {0x4053, QX7391_ZONE_MESSAGE::kReplyLength, false},
    {0x4054, QX7391_INVALID_REQUEST_MESSAGE::kReplyLength, false},
    {0x4055, QX7391_ANNUN_PANEL_MESSAGE::kReplyLength, false},
    {0x4056, QX7391_ZONE_MESSAGE::kCcbeHeaderLength, true},
};

}  // namespace

bool QX7391_RECEIVED_REPLY::Read(const KVN_MESSAGE* frame) {
  if (frame == nullptr) return false;
  const uint32_t received = std::min(frame->length, KVN_MESSAGE::kDataSize);
  if (received < qx7391::kFrameHeader + kChecksumLength || frame->data[0] != qx7391::kFrameLead) return false;
  code = static_cast<uint16_t>(frame->data[0] << 8 | frame->data[1]);
  payload = frame->data + qx7391::kFrameHeader;
  frameLength = received - kChecksumLength;
  return true;
}

bool QX7391_RECEIVED_REPLY::LengthHolds() const {
  const auto* known = std::find_if(std::begin(kReplyLengths), std::end(kReplyLengths),
                                   [&](const ReplyLength& r) { return r.code == code; });
  if (known == std::end(kReplyLengths)) return true;
  return known->atLeast ? qx7391::FrameHolds(payload, frameLength, known->length)
                        : qx7391::FrameIsExactly(payload, frameLength, known->length);
}
