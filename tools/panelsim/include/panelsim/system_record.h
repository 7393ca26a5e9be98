#pragma once
// The node's own description, which it sends in answer to the system-information request, and
// the System Data a download writes over it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "panelsim/frames.h"
#include "panelsim/memory_image.h"

namespace panelsim {

enum class Layout : uint8_t { TenLoop = 10, FourLoop = 4 };

inline constexpr size_t kJobNameLength = 40;

struct SystemRecord {
  uint8_t node = 1;  // 0 or 1..240
  Layout layout = Layout::TenLoop;
  uint16_t installedLoops = 0x03FF;  // bit n-1 set: loop n installed
  bool qb5512Installed = false;
  bool improvedDiagnostics = false;
  std::string jobName;  // at most kJobNameLength characters; longer ones are cut
  uint16_t detectorModeLoops = 0;  // bit n-1 set: loop n in detector mode
  uint16_t moduleModeLoops = 0;    // bit n-1 set: loop n in module mode
};

// Every loop of the layout installed.
uint16_t allLoopsOf(Layout layout);

// The 0x52 reply message (110 bytes, no checksum): 40 52, two zero bytes, then the fields at
// their payload offsets; every loop installed gets Style 4 and its modes, every other field
// is 0.
Bytes systemReplyMessage(const SystemRecord& record);

// Whether a download writes System Data in this block: half 0 of pages 0x7B to 0x7D of 3/0.
bool holdsSystemData(const BlockAddress& block);

// Puts the System Data that `block` holds in `memory` into `reply`, a systemReplyMessage(record):
// the job name and settings come from memory, while the hardware's own facts (node, installed
// loops and layout, the QB board bit, the diagnostics pattern) stay the record's and the mode
// bits stay masked to the installed loops.
void overlaySystemData(Bytes& reply, const SystemRecord& record, const MemoryImage& memory,
                       const BlockAddress& block);

}  // namespace panelsim
