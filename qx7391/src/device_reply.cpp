// The detector and module reply.
#include <algorithm>

#include <prolarch/qx7391/device_table.h>
#include <prolarch/qx7391/read_messages.h>

#include "message_frame.h"
#include "point_index.h"

using qx7391::FlagOf;

namespace {

constexpr size_t kLabelLength = 20;
// The one device type that always tracks.
constexpr int32_t kAlwaysTracking = 19;

// The event of a point that reports itself active, by what its type is.
int32_t ActiveEvent(const QX7391_DEVICE& type) {
  if (type.supervisory == 1) return 125;
  if (type.security == 1) return 110;
  return type.displayable != 0 ? 100 : 152;
}

int32_t TroubleEvent(const QX7391_DEVICE& type) { return type.security == 1 ? 110 : 131; }

}  // namespace

bool QX7391_DEVICE_MESSAGE::Decode(const unsigned char* payload, uint32_t frameLength, QX7391_DEVICE_DATA* device) {
  if (device == nullptr || !qx7391::FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  qx7391::ReadPointIndex(payload, *device);
  device->typeId = payload[4];
  const QX7391_DEVICE& type = *QX7391_DEVICE_TABLE::GetDeviceInformation(device->typeId);

  const uint8_t optionsA = payload[2];
  device->forwardActivated = FlagOf(optionsA, 2);
  device->verificationOrSilence = FlagOf(optionsA, 3);
  device->optionBit5 = FlagOf(optionsA, 5);
  if (type.disabled == 1) device->disabled = FlagOf(optionsA, 7);
  if (device->pointType == DEVICE_DETECTOR) device->sensitivity = FlagOf(optionsA, 4) + 2 * FlagOf(optionsA, 6);
  if (FlagOf(optionsA, 0)) device->primaryEvent = ActiveEvent(type);

  const uint8_t optionsB = payload[3];
  if (FlagOf(optionsB, 3)) device->secondaryEvent = TroubleEvent(type);
  device->dayNightOrWalktest = FlagOf(optionsB, 6);
  device->tracking = device->typeId == kAlwaysTracking ? 1 : FlagOf(optionsB, 7);

  std::copy_n(payload + 5, CBE_RECORD_SIZE, device->binaryCbe);
  qx7391::PanelTextToField(device->label, payload + 19, kLabelLength);
  qx7391::ReadAnnunciatorMap(payload + 39, device->annunciatorPanelMap, device->annunciatorPointMap);
  device->verificationCount = payload[41];
  device->alarmLevel = payload[42];
  device->clearAirLevel = payload[43];
  return true;
}
