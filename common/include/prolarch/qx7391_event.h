#pragma once
#include <cstdint>

#include <prolarch/network_event.h>

// A point's status as a panel reports it in a signal-information message: the event head of
// the network, then the point's own settings. Stored as a row of "QX7391 Device Data".
struct QX7391_EVENT : NETWORK_EVENT {
  int32_t troubleIndex = 0;  // Trouble Type: index of the point trouble text
  int32_t zone = 0;
  uint8_t forwardActivated = 0;
  int32_t sensitivity = 0;  // 0 to 3
  uint8_t verificationOrSilence = 0;
  uint8_t dayNightOrWalktest = 0;
  uint8_t tracking = 0;
  uint8_t disabled = 0;  // Disabled Device or Offhook
};
