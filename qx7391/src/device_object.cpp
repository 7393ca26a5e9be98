// The read-status object of a loop detector or module.
#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/programming_support.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/qx7391/read_status_objects.h>

#include "cbe_text_field.h"
#include "message_frame.h"

namespace {

constexpr int kDevicesPerLoop = 99;

int LoopsOf(KELVA_NODE nodeType) { return nodeType == KELVA_NODE_QX7391 ? 10 : 4; }

}  // namespace

QX7391_DEVICE_OBJECT::QX7391_DEVICE_OBJECT(KELVA_NODE nodeType, int pointType, int loop, int device)
    : nodeType_(nodeType), pointType_(pointType), loop_(loop), device_(device) {}

void QX7391_DEVICE_OBJECT::ReadStatusRequest(int direction, USER_DATA*& request) {
  const bool detector = pointType_ == DEVICE_DETECTOR;
  auto* message = new QX7391_DEVICE_MESSAGE();
  if (direction == kThisPoint) {
    message->requestCode = qx7391_request::kThisPoint;
  } else if (direction == kNextPoint) {
    if (device_ < kDevicesPerLoop) {
      ++device_;
    } else if (loop_ < LoopsOf(nodeType_)) {
      ++loop_;
      device_ = 1;
    }
    message->requestCode = detector ? qx7391_request::kNextDetector : qx7391_request::kNextModule;
    message->directionFlag = 1;
  } else {
    if (device_ > 1) {
      --device_;
    } else if (loop_ > 1) {
      --loop_;
      device_ = kDevicesPerLoop;
    }
    message->requestCode = detector ? qx7391_request::kPreviousDetector : qx7391_request::kPreviousModule;
    message->directionFlag = 1;
  }
  const QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  support.AddressToSCBIndex(pointType_, loop_, device_, message->scbIndex[0], message->scbIndex[1]);
  request = message;
}

void QX7391_DEVICE_OBJECT::DataIndication(KVN_MESSAGE* message) {
  const unsigned char* frame = nullptr;
  uint32_t length = 0;
  if (!FrameOf(message, frame, length)) return;
  const unsigned char* payload = frame + qx7391::kFrameHeader;
  if (frame[1] == 0x51) {
    if (!QX7391_DEVICE_MESSAGE::Decode(payload, length, &record_)) return;
    qx7391::StoreCbeText(nodeType_, record_.binaryCbe, record_.forwardActivated == 1, record_.cbe);
    dataReceived_ = 1;
  } else if (frame[1] == 0x54) {
    if (QX7391_INVALID_REQUEST_MESSAGE::Decode(payload, length, &record_)) dataReceived_ = 1;
  }
}

READ_STATUS_DATA* QX7391_DEVICE_OBJECT::ReadStatusUpdate() {
  dataReceived_ = 0;
  return &record_;
}

void QX7391_DEVICE_OBJECT::ProgramPoint(const QX7391_DEVICE_DATA* record, USER_DATA*& message) const {
  message = new QX7391_PROGRAM_DEVICE(record);
}
