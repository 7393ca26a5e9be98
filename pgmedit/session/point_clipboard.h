#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "session/point_address.h"

namespace pgmedit {

// The point clipboard of the point windows, for the program run (PointClipboard of type
// ClipPoint). Kind is the type of the copied point, empty while nothing was copied; Paste is
// offered in windows of points of that type only. The other fields are the copied point's
// columns; Sensitivity is its number as text with a leading blank, or empty.
struct ClipPoint {
  std::optional<PointType> Kind;
  int16_t TypeID = 0;
  std::string DeviceLabel;
  int16_t AnnunPanelMap = 0;
  int16_t AnnunPointMap = 0;
  std::string CBE;
  std::string CCBE;
  int16_t VerificationOrSilence = 0;
  int16_t ForwardActivated = 0;
  int16_t Tracking = 0;
  int16_t DayNightOrWalktest = 0;
  std::string Sensitivity;
};

}  // namespace pgmedit
