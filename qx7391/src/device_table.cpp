#include <prolarch/ledgerio/catalogues.h>
#include <prolarch/qx7391/device_table.h>

#include <cstring>

QX7391_DEVICE* QX7391_DEVICE_TABLE::deviceTypeTable[DEVICE_TYPES] = {};
uint16_t QX7391_DEVICE_TABLE::numberOfTypeIds = 0;
char* QX7391_DEVICE_TABLE::troubleStrings[POINT_TROUBLES] = {};
uint16_t QX7391_DEVICE_TABLE::numberOfDeviceTroubleStrings = 0;
char* QX7391_DEVICE_TABLE::systemTroubleStrings[SYSTEM_TROUBLES] = {};
uint16_t QX7391_DEVICE_TABLE::numberOfSystemTroubleStrings = 0;
char* QX7391_DEVICE_TABLE::anxTroubleString[ANX_TROUBLES] = {};
uint16_t QX7391_DEVICE_TABLE::numberOfANXTroubleStrings = 0;

namespace {

constexpr int32_t kFallbackType = 119;
constexpr int32_t kFallbackPointTrouble = 24;
constexpr int32_t kFallbackSystemTrouble = 253;
constexpr int32_t kFallbackAnxTrouble = 19;

static_assert(LEDGERIO_DEVICE_TYPE_CAPACITY == QX7391_DEVICE_TABLE::DEVICE_TYPES);
static_assert(LEDGERIO_POINT_TROUBLE_CAPACITY == QX7391_DEVICE_TABLE::POINT_TROUBLES &&
              LEDGERIO_POINT_TROUBLE_TEXT_SIZE == QX7391_DEVICE_TABLE::POINT_TROUBLE_SIZE);
static_assert(LEDGERIO_SYSTEM_TROUBLE_CAPACITY == QX7391_DEVICE_TABLE::SYSTEM_TROUBLES &&
              LEDGERIO_SYSTEM_TROUBLE_TEXT_SIZE == QX7391_DEVICE_TABLE::SYSTEM_TROUBLE_SIZE);
static_assert(LEDGERIO_ANX_TROUBLE_CAPACITY == QX7391_DEVICE_TABLE::ANX_TROUBLES &&
              LEDGERIO_ANX_TROUBLE_TEXT_SIZE == QX7391_DEVICE_TABLE::ANX_TROUBLE_SIZE);

// The index of an entry that was read, or the fallback.
int32_t ReadIndex(int32_t index, uint16_t count, int32_t capacity, int32_t fallback) {
  return index >= 0 && index < count && index < capacity ? index : fallback;
}

template <size_t Count>
void AllocateTexts(char* (&texts)[Count], size_t size) {
  for (char*& text : texts) text = new char[size]();
}

template <size_t Count>
void FreeTexts(char* (&texts)[Count]) {
  for (char*& text : texts) {
    delete[] text;
    text = nullptr;
  }
}

// Copies the text (empty before the table is read) into the getter's buffer.
template <size_t Size>
char* CopyText(const char* text, char (&buffer)[Size]) {
  std::strncpy(buffer, text ? text : "", Size - 1);
  buffer[Size - 1] = '\0';
  return buffer;
}

}  // namespace

bool QX7391_DEVICE_TABLE::InitializeTable() {
  DeleteTable();
  for (QX7391_DEVICE*& type : deviceTypeTable) type = new QX7391_DEVICE();
  AllocateTexts(troubleStrings, POINT_TROUBLE_SIZE);
  AllocateTexts(systemTroubleStrings, SYSTEM_TROUBLE_SIZE);
  AllocateTexts(anxTroubleString, ANX_TROUBLE_SIZE);
  const bool types = ReadDeviceTypes(numberOfTypeIds, deviceTypeTable) == LEDGERIO_MGR_SUCCESS;
  const bool points = ReadQx7391PointTroubleTypes(numberOfDeviceTroubleStrings, troubleStrings) == LEDGERIO_MGR_SUCCESS;
  const bool system =
      ReadQx7391SystemTroubleTypes(numberOfSystemTroubleStrings, systemTroubleStrings) == LEDGERIO_MGR_SUCCESS;
  const bool anx = ReadQx7391AnxTroubleTypes(numberOfANXTroubleStrings, anxTroubleString) == LEDGERIO_MGR_SUCCESS;
  return types && points && system && anx;
}

void QX7391_DEVICE_TABLE::DeleteTable() {
  for (QX7391_DEVICE*& type : deviceTypeTable) {
    delete type;
    type = nullptr;
  }
  FreeTexts(troubleStrings);
  FreeTexts(systemTroubleStrings);
  FreeTexts(anxTroubleString);
  numberOfTypeIds = numberOfDeviceTroubleStrings = numberOfSystemTroubleStrings = numberOfANXTroubleStrings = 0;
}

QX7391_DEVICE* QX7391_DEVICE_TABLE::GetDeviceInformation(int32_t typeId) {
  static QX7391_DEVICE neverRead;
  // A type id equal to the count is still its own entry (the panel's ids run from 0 to the count).
  const bool known = typeId >= 0 && typeId <= numberOfTypeIds && typeId < DEVICE_TYPES;
  QX7391_DEVICE* entry = deviceTypeTable[known ? typeId : kFallbackType];
  if (entry) return entry;
  neverRead = QX7391_DEVICE();  // a caller may have changed the one it was given
  return &neverRead;
}

bool QX7391_DEVICE_TABLE::IsDisplayPoint(int32_t typeId) {
  if (typeId < 0 || typeId > numberOfTypeIds || typeId >= DEVICE_TYPES) return true;
  return GetDeviceInformation(typeId)->displayable != 0;
}

char* QX7391_DEVICE_TABLE::GetTroubleString(int32_t index) {
  static char buffer[POINT_TROUBLE_SIZE];
  return CopyText(troubleStrings[ReadIndex(index, numberOfDeviceTroubleStrings, POINT_TROUBLES, kFallbackPointTrouble)],
                  buffer);
}

char* QX7391_DEVICE_TABLE::GetSystemTroubleString(int32_t index) {
  static char buffer[SYSTEM_TROUBLE_SIZE];
  return CopyText(
      systemTroubleStrings[ReadIndex(index, numberOfSystemTroubleStrings, SYSTEM_TROUBLES, kFallbackSystemTrouble)],
      buffer);
}

char* QX7391_DEVICE_TABLE::GetANXTroubleString(int32_t index) {
  static char buffer[ANX_TROUBLE_SIZE];
  return CopyText(anxTroubleString[ReadIndex(index, numberOfANXTroubleStrings, ANX_TROUBLES, kFallbackAnxTrouble)],
                  buffer);
}

uint8_t QX7391_DEVICE_TABLE::GetConvertedTroubleIndex(uint8_t code) {
  switch (code) {
    case 16:
    case 17:
    case 18: return 0;
    case 19: return 2;
    case 21: return 1;
    case 35: return 8;
    case 202: return 200;
    case 211: return 206;
    case 217:
    case 244: return 79;
    case 218:
    case 245: return 80;
    default: return code;
  }
}
