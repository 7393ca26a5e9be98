#pragma once
#include <cstdint>

#include <prolarch/cbe_record.h>
#include <prolarch/export.h>
#include <prolarch/read_status_data.h>

// One software zone (point type 3, addr1 0, addr2 the zone 1..240): a row of
// "QX7391 Device Data" with Type 3 and Loop ID 0. Texts are zero-terminated.
class PROLARCH_EXPORT QX7391_ZONE_DATA : public READ_STATUS_DATA {
public:
  QX7391_ZONE_DATA() = default;
  QX7391_ZONE_DATA(const QX7391_ZONE_DATA&) = default;
  QX7391_ZONE_DATA& operator=(const QX7391_ZONE_DATA&) = default;

  int32_t primaryEvent = 0;
  int32_t secondaryEvent = 0;
  int32_t typeId = 0;
  char label[82] = {};                      // Device Label
  uint8_t binaryCbe[CBE_RECORD_SIZE] = {};  // the equation as the panel holds it
  uint8_t spare = 0;
  char cbe[81] = {};   // CBE as text
  char ccbe[81] = {};  // CCBE as text
  int32_t annunciatorPanelMap = 0;
  int32_t annunciatorPointMap = 0;
  uint8_t optionBit5 = 0;
  uint8_t forwardActivated = 0;
  uint8_t disabled = 0;  // Disabled Device or Offhook
};
