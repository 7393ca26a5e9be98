// The annunciator point and annunciator panel replies.
#include <prolarch/qx7391/read_messages.h>

#include "message_frame.h"
#include "point_index.h"

using qx7391::FlagOf;
using qx7391::FrameIsExactly;

namespace {

constexpr size_t kTextLength = 20;
constexpr uint8_t kAnnunciatorBits = 0x1F;

}  // namespace

bool QX7391_ANNUNCIATOR_MESSAGE::Decode(const unsigned char* payload, uint32_t frameLength,
                                        QX7391_ANNUNCIATOR_DATA* point) {
  if (point == nullptr || !FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  qx7391::ReadPointIndex(payload, *point);
  const uint8_t options = payload[2];
  point->redLed = FlagOf(options, 0);
  point->yellowLed = FlagOf(options, 3);
  point->optionBit5 = FlagOf(options, 5);
  point->optionBit7 = FlagOf(options, 7);
  point->typeId = payload[4];
  qx7391::PanelTextToField(point->text, payload + 5, kTextLength);
  return true;
}

bool QX7391_ANNUN_PANEL_MESSAGE::Decode(const unsigned char* payload, uint32_t frameLength,
                                        QX7391_ANNUNCIATOR_DATA* panel) {
  if (panel == nullptr || !FrameIsExactly(payload, frameLength, kReplyLength)) return false;
  panel->pointType = DEVICE_ANNUNCIATOR;
  panel->addr1 = (payload[1] & kAnnunciatorBits) + 1;
  panel->addr2 = 0;
  qx7391::PanelTextToField(panel->text, payload + 5, kTextLength);
  return true;
}
