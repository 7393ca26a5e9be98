// The read-status object of an annunciator panel or point.
#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/programming_support.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/qx7391/read_status_objects.h>

#include "message_frame.h"

namespace {

constexpr int kAnnunciators = 32;
constexpr int kPoints = 64;

void IndexOf(int annunciator, int point, uint8_t (&index)[2]) {
  const QX7391_PROGRAMMING_SUPPORT support(KELVA_NODE_QX7391);
  support.AddressToSCBIndex(DEVICE_ANNUNCIATOR, annunciator, point, index[0], index[1]);
}

}  // namespace

QX7391_ANNUNCIATOR_OBJECT::QX7391_ANNUNCIATOR_OBJECT(int annunciator, int point)
    : annunciator_(annunciator), point_(point) {
  IndexOf(annunciator, point, index_);
}

void QX7391_ANNUNCIATOR_OBJECT::ReadStatusRequest(int direction, USER_DATA*& request) {
  if (point_ <= 0) {
    auto* panel = new QX7391_ANNUN_PANEL_MESSAGE();
    panel->scbIndex[0] = index_[0];
    panel->scbIndex[1] = index_[1];
    request = panel;
    return;
  }
  auto* point = new QX7391_ANNUNCIATOR_MESSAGE();
  if (direction == kThisPoint) {
    point->scbIndex[0] = index_[0];
    point->scbIndex[1] = index_[1];
    point->requestCode = qx7391_request::kThisAnnunciatorPoint;
    request = point;
    return;
  }
  if (direction == kNextPoint) {
    if (++point_ > kPoints) {
      point_ = 1;
      if (++annunciator_ > kAnnunciators) {
        annunciator_ = kAnnunciators;
        point_ = kPoints - 1;
      }
    }
    point->requestCode = qx7391_request::kNextAnnunciatorPoint;
  } else {
    if (--point_ < 1) {
      point_ = kPoints;
      if (--annunciator_ < 1) {
        annunciator_ = 1;
        point_ = 2;
      }
    }
    point->requestCode = qx7391_request::kPreviousAnnunciatorPoint;
  }
  point->directionFlag = 1;
  uint8_t index[2] = {};
  IndexOf(annunciator_, point_, index);
  point->scbIndex[0] = index[0];
  point->scbIndex[1] = index[1];
  request = point;
}

void QX7391_ANNUNCIATOR_OBJECT::DataIndication(KVN_MESSAGE* message) {
  const unsigned char* frame = nullptr;
  uint32_t length = 0;
  if (!FrameOf(message, frame, length)) return;
  const unsigned char* payload = frame + qx7391::kFrameHeader;
  bool decoded = false;
  switch (frame[1]) {
    case 0x50: decoded = QX7391_ANNUNCIATOR_MESSAGE::Decode(payload, length, &record_); break;
    case 0x54: decoded = QX7391_INVALID_REQUEST_MESSAGE::Decode(payload, length, &record_); break;
    case 0x55: decoded = QX7391_ANNUN_PANEL_MESSAGE::Decode(payload, length, &record_); break;
    default: break;
  }
  if (decoded) dataReceived_ = 1;
}

READ_STATUS_DATA* QX7391_ANNUNCIATOR_OBJECT::ReadStatusUpdate() {
  dataReceived_ = 0;
  return &record_;
}

void QX7391_ANNUNCIATOR_OBJECT::ProgramPoint(const QX7391_ANNUNCIATOR_DATA* record, USER_DATA*& message) const {
  if (record != nullptr && record->addr2 != 0) {
    message = new QX7391_PROGRAM_ANX_POINT(record);
  } else {
    message = new QX7391_PROGRAM_ANX_PANEL(record);
  }
}
