// The base of the read-status objects, and the object of a node's system record.
#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/qx7391/read_status_objects.h>
#include <prolarch/qx7391/received_reply.h>

#include "message_frame.h"

bool READ_STATUS_OBJECT::FrameOf(const KVN_MESSAGE* message, const unsigned char*& frame, uint32_t& length) {
  QX7391_RECEIVED_REPLY reply;
  if (message == nullptr || message->dataPtr == nullptr || !reply.Read(message)) return false;
  frame = message->data;
  length = reply.frameLength;
  return true;
}

QX7391_SYSTEM_OBJECT::QX7391_SYSTEM_OBJECT(KELVA_NODE) {}

void QX7391_SYSTEM_OBJECT::DataIndication(KVN_MESSAGE* message) {
  const unsigned char* frame = nullptr;
  uint32_t length = 0;
  if (!FrameOf(message, frame, length) || frame[1] != 0x52) return;
  if (QX7391_SYSTEM_MESSAGE::Decode(frame + qx7391::kFrameHeader, length, &record_)) dataReceived_ = 1;
}

void QX7391_SYSTEM_OBJECT::ReadStatusRequest(int, USER_DATA*& request) { request = new QX7391_SYSTEM_MESSAGE(false); }

READ_STATUS_DATA* QX7391_SYSTEM_OBJECT::ReadStatusUpdate() {
  dataReceived_ = 0;
  return &record_;
}

void QX7391_SYSTEM_OBJECT::ProgramPoint(const QX7391_SYSTEM_DATA* record, USER_DATA*& message) const {
  message = new QX7391_PROGRAM_SYSTEM(record);
}
