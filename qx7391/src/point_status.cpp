// A point's state as a panel reports it in a data-refresh packet, and a zone's CCBE state.
#include <optional>

#include <prolarch/qx7391/device_table.h>
#include <prolarch/qx7391/network_messages.h>
#include <prolarch/qx7391/programming_support.h>

#include "event_texts.h"
#include "message_frame.h"

namespace texts = qx7391::event_texts;
using qx7391::FlagOf;

namespace {

constexpr uint32_t kCcbeLabel = 380;
constexpr int32_t kDefaultZoneType = 22;
constexpr int32_t kZoneTrouble = 17;
constexpr int32_t kTroubleFlagTrouble = 8;

// What each event code sets. A level of 0 leaves the event's; an event text of 0 is a copy of
// the state text, a state text of 0 is not loaded.
struct CodeRow {
  int32_t code;
  int32_t state;
  uint8_t number;
  int32_t level;
  uint32_t stateText;
  uint32_t eventText;
};

constexpr CodeRow kRows[] = {
    {100, 1, 1, 1, 330, 0},      {110, 1, 2, 2, 339, 0},      {125, 1, 4, 3, 335, 334},   {131, 1, 5, 4, 343, 0},
    {132, 1, 5, 4, 1439, 0},     {152, 1, 7, 5, 348, 0},      {153, 1, 7, 0, 348, 0},     {200, 3, 11, 4, 333, 332},
    {253, 3, 17, 5, 0, 349},     {300, 2, 21, 5, 330, 331},   {310, 2, 22, 5, 339, 340},  {325, 2, 24, 5, 335, 336},
    {331, 2, 25, 5, 343, 344},   {332, 2, 25, 5, 1439, 1440},
};

// The codes of a trouble go into the trouble code, the others into the event code.
bool IsTroubleCode(int32_t code) { return code == 131 || code == 132 || code == 331 || code == 332; }

void Apply(int32_t code, CURRENT_EVENT& event) {
  for (const CodeRow& row : kRows) {
    if (row.code != code) continue;
    event.eventState = row.state;
    (IsTroubleCode(code) ? event.troubleCode : event.eventCode) = code;
    event.eventClass = row.number;
    if (row.level != 0) event.eventLevel = row.level;
    texts::LoadStateAndEventTexts(event.shortText, event.eventText, row.stateText, row.eventText);
    if (code == 152) event.displayable = 0;
    if (code == 153) texts::Load(event.label, kCcbeLabel);
    if (code == 200) event.flagAfterDisplayable = 1;
    return;
  }
}

void Stamp(CURRENT_EVENT& event) { texts::Stamp(event.timeStamp, event.timeText, event.dateText); }

// The event code of an annunciator point or the system record.
std::optional<int32_t> PanelCode(uint8_t status) {
  if (FlagOf(status, 3)) return 131;
  if (FlagOf(status, 1)) return 331;
  return std::nullopt;
}

// The event code of any other point, by its device type. A trouble sets the event's trouble
// flag; a zone type's trouble is shown with the zone trouble text.
struct PointState {
  std::optional<int32_t> code;
  bool trouble = false;
  bool zoneTrouble = false;
};

PointState PointStateOf(uint8_t status, const QX7391_DEVICE& type, CURRENT_EVENT& event) {
  const bool active = FlagOf(status, 2);
  const bool trouble = FlagOf(status, 4);
  if (type.security == 1 && type.displayable == 1 && !trouble) return {FlagOf(status, 3) ? 110 : 310};
  if (active || FlagOf(status, 0)) {
    event.displayable = type.displayable;
    if (!type.displayable) return {type.zone == 1 ? 153 : 152};
    if (type.supervisory) return {active ? 125 : 325};
    return {active ? 100 : 300};
  }
  if (FlagOf(status, 5)) return {200};
  // Bit 3 reports a trouble of the first code, bit 1 of the second.
  const auto troubleOrPlain = [&](int32_t troubleCode, int32_t plainCode) -> PointState {
    if (trouble) return {troubleCode, true, type.zone == 1};
    if (type.zone == 0) return {plainCode};
    return {};
  };
  if (FlagOf(status, 3)) return troubleOrPlain(132, 131);
  if (FlagOf(status, 1)) return troubleOrPlain(332, 331);
  return {};
}

int32_t SupervisoryTrouble(int32_t typeId) { return typeId == 72 || typeId == 77 || typeId == 78 ? 19 : 16; }

}  // namespace

bool QX7391_DATA_REFRESH_PACKET_MESS::Decode(const unsigned char* data, uint32_t length, CURRENT_EVENT*& event,
                                             bool withSystem) {
  if (event == nullptr || data == nullptr || length < kLength) return false;
  CURRENT_EVENT& e = *event;
  Stamp(e);
  deviceType pointType = static_cast<deviceType>(e.pointType);
  QX7391_PROGRAMMING_SUPPORT(KELVA_NODE_QX7391).SCBIndexToAddress(data[0], data[1], e.addr1, e.addr2, pointType);
  e.pointType = pointType;
  e.scbIndex1 = data[0];
  e.scbIndex2 = data[1];
  texts::Put(e.addressText, texts::AddressText(e.pointType, e.node, e.addr1, e.addr2, e.siteNumber, withSystem));
  e.displayable = 1;

  const uint8_t status = data[3];
  const bool panelPoint = e.pointType == DEVICE_ANNUNCIATOR || e.pointType == DEVICE_PANEL;
  int32_t typeId = 0;
  PointState state;
  if (panelPoint) {
    state.code = PanelCode(status);
  } else {
    typeId = e.pointType == DEVICE_ZONE && data[2] == 0 ? kDefaultZoneType : data[2];
    const QX7391_DEVICE& type = *QX7391_DEVICE_TABLE::GetDeviceInformation(typeId);
    texts::Put(e.deviceTypeText, type.description);
    state = PointStateOf(status, type, e);
  }
  const std::optional<int32_t> code = state.code;
  if (!code) return false;
  if (state.trouble) e.troubleFlag = 1;
  Apply(*code, e);
  if (*code == 100 || *code == 152 || *code == 200 || *code == 300) return true;

  if (e.pointType == DEVICE_ANNUNCIATOR) {
    texts::PutAnnunciatorTrouble(e, texts::AnnunciatorTroubleOf(data[1], e.siteNumber, e.node, withSystem));
  } else if (e.pointType == DEVICE_PANEL) {
    texts::Put(e.label, QX7391_DEVICE_TABLE::GetSystemTroubleString(data[1]));
  } else if (*code == 125 || *code == 325) {
    texts::Put(e.additionalLabel, QX7391_DEVICE_TABLE::GetTroubleString(SupervisoryTrouble(typeId)));
  } else if (state.zoneTrouble) {
    texts::Put(e.additionalLabel, QX7391_DEVICE_TABLE::GetTroubleString(kZoneTrouble));
  } else if (state.trouble) {
    texts::Put(e.additionalLabel, QX7391_DEVICE_TABLE::GetTroubleString(kTroubleFlagTrouble));
  }
  return true;
}

bool CCBE_POINT_STATUS_MESS::Decode(const unsigned char* data, uint32_t length, CURRENT_EVENT*& event,
                                    unsigned char flags, bool withSystem) {
  if (event == nullptr || data == nullptr || length < kLength) return false;
  CURRENT_EVENT& e = *event;
  Stamp(e);
  e.node = data[1];
  e.addr2 = data[2];
  e.pointType = DEVICE_ZONE;
  texts::Put(e.addressText, texts::AddressText(DEVICE_ZONE, e.node, e.addr1, e.addr2, e.siteNumber, withSystem));
  const bool active = FlagOf(data[3], 1);
  const bool known = FlagOf(flags, 1);
  if (active && !known) Apply(153, e);
  if (!active && known) Apply(253, e);
  e.flagBeforeDisplayable = 0;
  e.displayable = 0;
  texts::Load(e.label, kCcbeLabel);
  e.eventLevel = 5;
  return active != known;
}
