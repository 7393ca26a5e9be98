// The read-status object of a software zone.
#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/programming_support.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/qx7391/read_status_objects.h>

#include "cbe_text_field.h"
#include "message_frame.h"

QX7391_ZONE_OBJECT::QX7391_ZONE_OBJECT(KELVA_NODE nodeType, int zone) : nodeType_(nodeType) {
  const QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  support.AddressToSCBIndex(DEVICE_ZONE, 0, zone, index_[0], index_[1]);
}

void QX7391_ZONE_OBJECT::ReadStatusRequest(int direction, USER_DATA*& request) {
  auto* message = new QX7391_ZONE_MESSAGE();
  message->scbIndex[0] = index_[0];
  message->scbIndex[1] = index_[1];
  if (direction == kThisPoint) {
    message->requestCode = qx7391_request::kThisPoint;
  } else {
    const bool next = direction == kNextPoint;
    message->requestCode = next ? qx7391_request::kNextZone : qx7391_request::kPreviousZone;
    message->directionFlag = 1;
    message->scbIndex[1] = static_cast<uint8_t>(index_[1] + (next ? 1 : -1));
  }
  request = message;
}

void QX7391_ZONE_OBJECT::DataIndication(KVN_MESSAGE* message) {
  const unsigned char* frame = nullptr;
  uint32_t length = 0;
  if (!FrameOf(message, frame, length)) return;
  const unsigned char* payload = frame + qx7391::kFrameHeader;
  switch (frame[1]) {
    case 0x53:
      if (!QX7391_ZONE_MESSAGE::Decode(payload, length, &record_)) return;
      qx7391::StoreCbeText(nodeType_, record_.binaryCbe, record_.forwardActivated == 1, record_.cbe);
      zoneReceived_ = 1;
      break;
    case 0x56:
      if (!QX7391_ZONE_MESSAGE::DecodeCCBE(payload, length, &record_)) return;
      ccbeReceived_ = 1;
      break;
    case 0x54:
      if (!QX7391_INVALID_REQUEST_MESSAGE::Decode(payload, length, &record_)) return;
      zoneReceived_ = ccbeReceived_ = 1;
      break;
    default:
      return;
  }
  if (zoneReceived_ && ccbeReceived_) dataReceived_ = 1;
}

READ_STATUS_DATA* QX7391_ZONE_OBJECT::ReadStatusUpdate() {
  if (dataReceived_) zoneReceived_ = ccbeReceived_ = 0;
  dataReceived_ = 0;
  return &record_;
}

void QX7391_ZONE_OBJECT::ProgramPoint(const QX7391_ZONE_DATA* record, USER_DATA*& message) const {
  message = new QX7391_PROGRAM_ZONE(record);
}

void QX7391_ZONE_OBJECT::ProgramCCBE(const QX7391_ZONE_DATA* record, USER_DATA*& message) const {
  message = new QX7391_PROGRAM_CCBE(record);
}
