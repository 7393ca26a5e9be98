#pragma once
#include <cstdint>

#include <prolarch/export.h>

// One device type of the panel: a row of the device-type catalogue "QX7391DeviceType".
// A type that was never read is disabled and allows nothing.
class PROLARCH_EXPORT QX7391_DEVICE {
public:
  int32_t typeId = 0;
  char description[20] = {};  // zero-terminated
  char mnemonic[8] = {};      // zero-terminated
  uint8_t logic = 0;
  uint8_t cbeAllowed = 0;
  uint8_t verify = 0;
  uint8_t sensitivityAllowed = 0;
  uint8_t trackingAllowed = 0;
  uint8_t silence = 0;
  uint8_t displayable = 0;
  uint8_t disabled = 1;
  uint8_t detector = 0;
  uint8_t module = 0;
  uint8_t zone = 0;
  uint8_t supervisory = 0;
  uint8_t security = 0;
};
