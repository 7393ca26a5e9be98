#pragma once
#include <cstdint>

// The three port settings of the link, kept as decimal texts under one settings key.
struct PORT_SETTINGS {
  static constexpr const char* kKey = "SOFTWARE\\QUORVANE\\RURADE40";

  int32_t commPort = 1;           // 1 to 4: COM1 to COM4
  int32_t connectorHardware = 1;  // HARDWARE_485: 1 "Prolarch - HK", 2 "IC 232/485"
  int32_t rtsControl = 1;         // 1 Auto-Configure, 2 Off, 3 On

  static constexpr int32_t kRtsAuto = 1;
  static constexpr int32_t kRtsOff = 2;
  static constexpr int32_t kRtsOn = 3;

  // A value that is missing, not a number or out of its range reads as 1, so a damaged store
  // never opens a port that does not exist.
  static PORT_SETTINGS LoadPortSettings();
  // Write failures are not reported: the settings stay in force for this run.
  void SavePortSettings() const;

  // The manual-RTS argument of the link. Auto-Configure leaves RTS to the port, which raises it
  // around each write itself (the driver's RS-485 mode, or the port layer where there is none).
  bool ManualRts() const { return rtsControl == kRtsOn; }
};
