#pragma once
#include <cstdint>
#include <string>

namespace pgmedit {

// The point clipboard of the point windows, for the program run (PointClipboard of type
// ClipPoint). Kind is the window kind of the copied point: 0 nothing copied, 1 a zone, 2 a
// detector, 3 a module; Paste is offered in windows of that kind only. The other fields are the
// copied point's columns; Sensitivity is its number as text with a leading blank, or empty.
struct ClipPoint {
  int16_t Kind = 0;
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
