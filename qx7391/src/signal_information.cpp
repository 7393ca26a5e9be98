// A point's event as a panel signals it.
#include <prolarch/platform/debug_window.h>
#include <prolarch/qx7391/dev_glyphtag.h>
#include <prolarch/qx7391/device_table.h>
#include <prolarch/qx7391/network_messages.h>
#include <prolarch/qx7391/programming_support.h>

#include "event_texts.h"
#include "message_frame.h"

namespace texts = qx7391::event_texts;
using qx7391::FlagOf;

namespace {

constexpr uint8_t kFirstCode = 0x20;
constexpr uint8_t kLastCode = 0x3B;
constexpr size_t kLabel = 8;
constexpr size_t kSecondLabel = 28;
constexpr size_t kLabelLength = 20;
constexpr int32_t kGroupCTrouble = 17;

// What each event code sets. A state text of 0 is not loaded; an event text of 0 is a copy
// of the state text. The code goes into the first code field, or into the second.
struct CodeRow {
  int32_t eventClass;
  int32_t firstCode;
  int32_t secondCode;
  uint8_t number;
  int32_t level;
  uint32_t stateText;
  uint32_t eventText;
};

// Rows for 0x20 to 0x33; the system group (0x34-0x37) and the annunciator group (0x38-0x3B)
// take the rows of 0x2C-0x2F.
constexpr CodeRow kRows[] = {
    {1, 100, 0, 1, 1, 330, 0},      {2, 300, 0, 21, 5, 330, 331},   {3, 200, 0, 11, 4, 333, 332},
    {4, 400, 0, 31, 5, 0, 350},     {1, 110, 0, 2, 2, 339, 0},      {2, 310, 0, 22, 5, 339, 340},
    {3, 210, 0, 12, 5, 342, 341},   {4, 410, 0, 32, 5, 0, 376},     {1, 125, 0, 4, 3, 335, 334},
    {2, 325, 0, 24, 5, 335, 336},   {3, 225, 0, 14, 5, 337, 338},   {4, 425, 0, 34, 5, 0, 378},
    {1, 0, 131, 5, 4, 343, 0},      {2, 0, 331, 25, 5, 343, 344},   {3, 0, 231, 15, 5, 347, 345},
    {4, 0, 431, 35, 5, 0, 379},     {1, 0, 132, 5, 4, 1439, 0},     {2, 0, 332, 25, 5, 1439, 1440},
    {3, 0, 232, 15, 5, 1441, 1442}, {4, 0, 432, 35, 5, 0, 1443},
};

enum class Group { Plain, Other, A, B, C, System, Annunciator };

Group GroupOf(uint8_t code) {
  if (code <= 0x23) return Group::Plain;
  if (code >= 0x28 && code <= 0x2A) return Group::A;
  if (code >= 0x2C && code <= 0x2E) return Group::B;
  if (code >= 0x30 && code <= 0x33) return Group::C;
  if (code >= 0x34 && code <= 0x36) return Group::System;
  if (code >= 0x38 && code <= 0x3A) return Group::Annunciator;
  return Group::Other;
}

const CodeRow& RowOf(uint8_t code) {
  const uint8_t row = code >= 0x34 ? static_cast<uint8_t>(0x2C + (code & 3)) : code;
  return kRows[row - kFirstCode];
}

// A level of 0 and a first or second code of 0 leave the event's own.
void Apply(const CodeRow& row, QX7391_EVENT& event) {
  event.eventClass = row.eventClass;
  if (row.firstCode != 0) event.firstEventCode = row.firstCode;
  if (row.secondCode != 0) event.secondEventCode = row.secondCode;
  event.eventNumber = row.number;
  if (row.level != 0) event.eventLevel = row.level;
  texts::LoadStateAndEventTexts(event.stateText, event.eventText, row.stateText, row.eventText);
}

// A trouble reported in place of the event, by the event's class.
constexpr CodeRow kTroubleRows[] = {
    {1, 0, 132, 5, 4, 1439, 0}, {2, 0, 332, 25, 0, 1439, 1440}, {3, 0, 232, 15, 0, 1441, 1442}, {4, 0, 432, 35, 0, 0, 1443}};

// A pre-alarm reported on the codes 0x2C to 0x2E.
constexpr CodeRow kPreAlarmRows[] = {
    {1, 0, 150, 7, 6, 381, 381}, {2, 0, 350, 27, 5, 381, 383}, {3, 0, 250, 17, 5, 386, 385}};

// The trouble index of a point that is not of group C, from its second status byte.
void ApplyStatusTrouble(uint8_t code, uint8_t status, QX7391_EVENT& event) {
  event.troubleIndex = (status & 7) + (FlagOf(status, 5) ? 8 : 0);
  if (event.troubleIndex == 8) {
    Apply(kTroubleRows[event.eventClass - 1], event);
  } else if (event.troubleIndex == 2 && FlagOf(status, 4)) {
    event.troubleIndex = 18;
    if (code >= 0x2C && code <= 0x2E) Apply(kPreAlarmRows[code - 0x2C], event);
  }
}

int32_t GroupATrouble(int32_t typeId) {
  if (typeId == 72) return 19;
  if (typeId == 77 || typeId == 78) return 20;
  return 16;
}

// The graphic label of the point, when the node has them, in place of the panel's.
void ApplyGlyphtag(QX7391_EVENT& event) {
  if (DEV_GLYPHTAG::CheckNode(event.systemNumber, event.node - 1) != 1) return;
  char label[DEV_GLYPHTAG::kLabelSize] = {};
  uint16_t word = 0;
  DEV_GLYPHTAG::GetGlyphtag(event.systemNumber, event.node - 1, event.addressText, label, word);
  if (label[0] == '\0') return;
  texts::Put(event.label, label);
  event.labelWord = word;
}

}  // namespace

bool SIGNAL_INFORMATION_MESS::Decode(const unsigned char* data, uint32_t length, QX7391_EVENT*& event,
                                     bool withSystem) {
  if (event == nullptr || data == nullptr || length < kLength) return false;
  if (data[6] != 0 && data[6] != 4) return false;
  const uint8_t code = data[0];
  if (code < kFirstCode || code > kLastCode) {
    DEBUG_WINDOW::AddToWindow("Unknown QX7391 Event Received");
    return false;
  }
  QX7391_EVENT& e = *event;
  texts::Stamp(e.localTime, e.timeText, e.dateText);
  Apply(RowOf(code), e);

  QX7391_PROGRAMMING_SUPPORT(KELVA_NODE_QX7391).SCBIndexToAddress(data[1], data[2], e.addr1, e.addr2, e.pointType);
  e.rawIndex1 = data[1];
  e.rawIndex2 = data[2];
  texts::Put(e.addressText, texts::AddressText(e.pointType, e.node, e.addr1, e.addr2, e.systemNumber, withSystem));

  const Group group = GroupOf(code);
  if (group == Group::Annunciator) {
    const texts::AnnunciatorTrouble trouble = texts::AnnunciatorTroubleOf(data[2], e.systemNumber, e.node, withSystem);
    texts::PutAnnunciatorTrouble(e, trouble);
    e.pointType = DEVICE_ANNUNCIATOR;
    e.troubleIndex = trouble.troubleIndex;
    return true;
  }
  if (group == Group::System) {
    texts::Put(e.label, QX7391_DEVICE_TABLE::GetSystemTroubleString(data[2]));
    return true;
  }

  e.typeId = data[5];
  const QX7391_DEVICE& type = *QX7391_DEVICE_TABLE::GetDeviceInformation(e.typeId);
  texts::Put(e.typeText, type.description);
  e.displayable = group == Group::B ? 1 : type.displayable;
  e.zone = data[7];
  e.forwardActivated = FlagOf(data[3], 2);
  e.verificationOrSilence = FlagOf(data[3], 3);
  if (type.disabled == 1) e.disabled = FlagOf(data[3], 7);
  e.dayNightOrWalktest = FlagOf(data[4], 6);
  e.tracking = FlagOf(data[4], 7);

  const unsigned char* labelBytes = nullptr;
  if (type.detector == 1) {
    e.sensitivity = FlagOf(data[3], 4) + 2 * FlagOf(data[3], 6);
    labelBytes = data + kLabel;
  } else if (type.module == 1) {
    labelBytes = data + kLabel;
    if (!e.displayable && group == Group::Plain) {
      e.eventLevel = 5;
      if (e.firstEventCode == 100) {
        e.firstEventCode = 152;
        e.eventNumber = 7;
        texts::Load(e.eventText, 348);
      } else {
        e.firstEventCode = 252;
        e.eventNumber = 17;
        texts::Load(e.eventText, 349);
      }
    }
  } else if (group == Group::C) {
    e.troubleIndex = kGroupCTrouble;
    labelBytes = data + kSecondLabel;
    e.displayable = 1;
  }
  if (labelBytes != nullptr) {
    qx7391::PanelTextToField(e.label, labelBytes, kLabelLength);
    ApplyGlyphtag(e);
    e.label[kLabelLength] = '\0';
  }

  if (group == Group::Plain) {
    qx7391::PanelTextToField(e.additionalText, data + kSecondLabel, kLabelLength);
    e.plainFlag = FlagOf(data[3], 1);
    return true;
  }
  if (group == Group::A) {
    e.troubleIndex = GroupATrouble(e.typeId);
  } else if (group != Group::C) {
    ApplyStatusTrouble(code, data[4], e);
  }
  texts::Put(e.additionalText, QX7391_DEVICE_TABLE::GetTroubleString(e.troubleIndex));
  return true;
}
