// Arbitrary frames of arbitrary length to every decoder of a panel's messages: each reads nothing past the
// frame, accepts exactly the frames as long as its layout (a reply whose text runs to the frame's
// end: at least its header), leaves its record alone when it refuses, and leaves its texts terminated; the read-status objects take the same bytes as a
// received frame.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <prolarch/qx7391/network_messages.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/qx7391/read_status_objects.h>

#include "fuzz_input.h"

namespace {

template <size_t N>
bool Terminated(const char (&text)[N]) {
  return std::memchr(text, '\0', N) != nullptr;
}

template <typename Record>
Record DecodeChecked(bool (*decode)(const unsigned char*, uint32_t, Record*), const std::vector<uint8_t>& frame,
                     bool accepts) {
  Record record;
  record.addr2 = 77;
  unsigned char before[sizeof(Record)];
  std::memcpy(before, static_cast<const void*>(&record), sizeof record);
  const unsigned char* payload = frame.size() >= 2 ? frame.data() + 2 : frame.data();
  const bool decoded = decode(payload, static_cast<uint32_t>(frame.size()), &record);
  FUZZ_CHECK(decoded == accepts);
  if (!decoded) FUZZ_CHECK(std::memcmp(before, static_cast<const void*>(&record), sizeof record) == 0);
  return record;
}

bool DecodeInvalid(const unsigned char* payload, uint32_t length, QX7391_DEVICE_DATA* record) {
  return QX7391_INVALID_REQUEST_MESSAGE::Decode(payload, length, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's length, so that a read past it is caught.
  const std::vector<uint8_t> frame(data, data + size);

  const auto device = DecodeChecked(DecodeInvalid, frame, size == QX7391_INVALID_REQUEST_MESSAGE::kReplyLength);
  FUZZ_CHECK(Terminated(device.label));

  const auto detector = DecodeChecked(QX7391_DEVICE_MESSAGE::Decode, frame, size == QX7391_DEVICE_MESSAGE::kReplyLength);
  FUZZ_CHECK(std::strlen(detector.label) <= 20);
  FUZZ_CHECK(detector.sensitivity >= 0 && detector.sensitivity <= 3);

  const auto zone = DecodeChecked(QX7391_ZONE_MESSAGE::Decode, frame, size == QX7391_ZONE_MESSAGE::kReplyLength);
  FUZZ_CHECK(Terminated(zone.label));
  const auto ccbe = DecodeChecked(QX7391_ZONE_MESSAGE::DecodeCCBE, frame, size >= QX7391_ZONE_MESSAGE::kCcbeHeaderLength);
  FUZZ_CHECK(std::strlen(ccbe.ccbe) <= QX7391_ZONE_MESSAGE::kCcbeTextLimit);

  const auto point = DecodeChecked(QX7391_ANNUNCIATOR_MESSAGE::Decode, frame, size == QX7391_ANNUNCIATOR_MESSAGE::kReplyLength);
  FUZZ_CHECK(std::strlen(point.text) <= 20);
  const auto panel = DecodeChecked(QX7391_ANNUN_PANEL_MESSAGE::Decode, frame, size == QX7391_ANNUN_PANEL_MESSAGE::kReplyLength);
  FUZZ_CHECK(std::strlen(panel.text) <= 20);
  if (size == QX7391_ANNUN_PANEL_MESSAGE::kReplyLength) FUZZ_CHECK(panel.addr1 >= 1 && panel.addr1 <= 32);

  const auto system = DecodeChecked(QX7391_SYSTEM_MESSAGE::Decode, frame, size == QX7391_SYSTEM_MESSAGE::kReplyLength);
  FUZZ_CHECK(std::strlen(system.jobName) <= 40);
  if (size == QX7391_SYSTEM_MESSAGE::kReplyLength) {
    for (int loop = 1; loop <= 10; ++loop) {
      const int32_t style = system.loopStyle[loop];
      FUZZ_CHECK(style == 0 || style == 4 || style == 6);
      if (style == 0) FUZZ_CHECK(system.detectorMode[loop] == 0 && system.moduleMode[loop] == 0);
    }
    FUZZ_CHECK(system.libDet <= 99 && system.libMon <= 99 && system.libCtrl <= 99);
  }

  // The event service's messages: the same bytes as the message after its function code.
  const uint8_t* bytes = frame.data();
  const uint32_t length = static_cast<uint32_t>(frame.size());
  QX7391_EVENT signal;
  QX7391_EVENT* signalPointer = &signal;
  const bool signalled = SIGNAL_INFORMATION_MESS::Decode(bytes, length, signalPointer, size % 2 == 0);
  if (length < SIGNAL_INFORMATION_MESS::kLength) FUZZ_CHECK(!signalled && signal.timeText[0] == '\0');
  FUZZ_CHECK(Terminated(signal.label) && Terminated(signal.addressText) && Terminated(signal.additionalText));
  FUZZ_CHECK(Terminated(signal.stateText) && Terminated(signal.eventText) && Terminated(signal.typeText));

  NODE_COUNTERS counters;
  GENERAL_SYSTEM_STATUS status;
  NODE_COUNTERS* countersPointer = &counters;
  GENERAL_SYSTEM_STATUS* statusPointer = &status;
  int32_t value = -1;
  const bool counted = PRIORITY_SIGNAL_MESS::Decode(bytes, length, value, countersPointer, statusPointer);
  FUZZ_CHECK(counted == (length >= PRIORITY_SIGNAL_MESS::kLength));
  if (!counted) FUZZ_CHECK(value == -1);

  for (int kind = 0; kind < 2; ++kind) {
    CURRENT_EVENT event;
    CURRENT_EVENT* eventPointer = &event;
    const bool decoded = kind == 0 ? QX7391_DATA_REFRESH_PACKET_MESS::Decode(bytes, length, eventPointer, size % 2 == 0)
                                   : CCBE_POINT_STATUS_MESS::Decode(bytes, length, eventPointer, size > 0 ? data[0] : 0,
                                                                    size % 2 == 0);
    if (length < QX7391_DATA_REFRESH_PACKET_MESS::kLength) FUZZ_CHECK(!decoded && event.timeText[0] == '\0');
    FUZZ_CHECK(Terminated(event.label) && Terminated(event.addressText) && Terminated(event.additionalLabel));
    FUZZ_CHECK(Terminated(event.shortText) && Terminated(event.eventText) && Terminated(event.deviceTypeText));
  }

  // The read-status objects take the same bytes as a received frame, checksum last.
  KVN_MESSAGE received;
  received.length = static_cast<uint32_t>(size);
  std::memcpy(received.data, data, std::min(size, sizeof received.data));
  QX7391_ANNUNCIATOR_OBJECT annunciator(1, 1);
  QX7391_DEVICE_OBJECT deviceObject(FuzzNodeType(size > 2 ? data[2] : 0), DEVICE_DETECTOR, 1, 1);
  QX7391_ZONE_OBJECT zoneObject(FuzzNodeType(size > 3 ? data[3] : 0), 1);
  QX7391_SYSTEM_OBJECT systemObject(KELVA_NODE_QX7391);
  for (READ_STATUS_OBJECT* object : std::initializer_list<READ_STATUS_OBJECT*>{&annunciator, &deviceObject, &zoneObject,
                                                                                &systemObject}) {
    object->DataIndication(&received);
    if (object->ReadStatusDataReceived()) FUZZ_CHECK(size >= 6);
  }
  FUZZ_CHECK(Terminated(static_cast<QX7391_DEVICE_DATA*>(deviceObject.ReadStatusUpdate())->cbe));
  FUZZ_CHECK(Terminated(static_cast<QX7391_ZONE_DATA*>(zoneObject.ReadStatusUpdate())->cbe));
  return 0;
}
