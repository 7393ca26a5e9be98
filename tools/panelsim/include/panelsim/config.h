#pragma once
// Everything that a run of the simulator is given: where to serve, what the panel says of
// itself, what it holds, what goes wrong, and how fast the line is.

#include <cstdint>
#include <string>

#include "panelsim/fault_script.h"
#include "panelsim/line_faults.h"
#include "panelsim/system_record.h"

namespace panelsim {

inline constexpr uint32_t kLineBaud = 2400;
inline constexpr uint32_t kBitsPerByte = 10;  // start, 8 data bits, stop

struct Timing {
  uint32_t turnaroundMs = 20;  // from the end of a master frame to the first reply byte
  uint32_t idleGapMs = 15;     // silence that ends a master frame of unknown length
  bool wireTime = false;       // take as long per byte, both ways, as the 2400-baud line
  double timeScale = 1.0;      // every time constant is multiplied by it (> 0)
};

struct Config {
  std::string device;      // serve on this device; empty: a new pseudo-terminal
  std::string memoryFile;  // start with this image; empty: all zeros
  std::string saveFile;    // write the image here after the final and diagnostics-reset
                           // commands and at the end; empty: never
  SystemRecord system;
  FaultScript faults;
  LineFaults line;
  Timing timing;
};

}  // namespace panelsim
