// The zone record and zone CCBE replies.
#include <algorithm>
#include <cstring>

#include <prolarch/qx7391/read_messages.h>

#include "message_frame.h"
#include "point_index.h"

using qx7391::FlagOf;
using qx7391::FrameHolds;
using qx7391::FrameIsExactly;

namespace {

constexpr int32_t kActiveEvent = 100;
constexpr int32_t kTroubleEvent = 131;
constexpr size_t kLabelLength = 20;

}  // namespace

bool QX7391_ZONE_MESSAGE::Decode(const unsigned char* payload, uint32_t frameLength, QX7391_ZONE_DATA* zone) {
  if (zone == nullptr || !FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  qx7391::ReadPointIndex(payload, *zone);
  const uint8_t options = payload[2];
  if (FlagOf(options, 0)) zone->primaryEvent = kActiveEvent;
  zone->forwardActivated = FlagOf(options, 2);
  zone->optionBit5 = FlagOf(options, 5);
  zone->disabled = FlagOf(options, 7);
  if (FlagOf(payload[3], 3)) zone->secondaryEvent = kTroubleEvent;
  zone->typeId = payload[4];
  std::copy_n(payload + 5, CBE_RECORD_SIZE, zone->binaryCbe);
  qx7391::PanelTextToField(zone->label, payload + 19, kLabelLength);
  qx7391::ReadAnnunciatorMap(payload + 39, zone->annunciatorPanelMap, zone->annunciatorPointMap);
  return true;
}

bool QX7391_ZONE_MESSAGE::DecodeCCBE(const unsigned char* payload, uint32_t frameLength, QX7391_ZONE_DATA* zone) {
  if (zone == nullptr || !FrameHolds(payload, frameLength, kCcbeHeaderLength)) return false;
  zone->addr1 = 0;
  zone->addr2 = payload[1];
  const uint32_t textLength = std::min(frameLength - kCcbeHeaderLength, kCcbeTextLimit);
  qx7391::PanelTextToField(zone->ccbe, payload + (kCcbeHeaderLength - qx7391::kFrameHeader), textLength);
  return true;
}
