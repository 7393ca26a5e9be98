#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/read_status_data.h>

// One annunciator panel (point type 6, addr1 the annunciator 1..32, addr2 0) or one of its
// points (addr2 the point 1..64). Rows of "QX7391 Annunciators" and "QX7391 Annunciator Points".
class PROLARCH_EXPORT QX7391_ANNUNCIATOR_DATA : public READ_STATUS_DATA {
public:
  QX7391_ANNUNCIATOR_DATA() = default;
  QX7391_ANNUNCIATOR_DATA(const QX7391_ANNUNCIATOR_DATA&) = default;
  QX7391_ANNUNCIATOR_DATA& operator=(const QX7391_ANNUNCIATOR_DATA&) = default;

  int32_t typeId = 0;  // Type ID of the point
  char text[82] = {};  // Label of the panel, 20 characters used; zero-terminated
  uint8_t redLed = 0;
  uint8_t yellowLed = 0;
  uint8_t optionBit5 = 0;
  uint8_t optionBit7 = 0;
};
