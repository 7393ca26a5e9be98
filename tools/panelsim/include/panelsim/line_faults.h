#pragma once
// What the line between the master and the panel does wrong, whatever the panel says: a
// converter that gives the master its own frames back, a line that loses a byte, delays an
// answer or adds noise. Counts start at 1 and run over the whole session.

#include <cstdint>

namespace panelsim {

struct LineFaults {
  bool echo = false;              // every byte the master sends comes back to it at once
  uint32_t dropByteEvery = 0;     // every N-th answer longer than 3 bytes loses one byte:
                                  // alternately its first 0x00 after the function code (which
                                  // leaves the checksum right), when it has one, and its middle
                                  // byte; 0 never
  uint32_t lateEvery = 0;         // every N-th answer leaves `lateMs` after the master's frame
                                  // instead of after the turnaround, and the line holds it even
                                  // when the master speaks again; 0 never
  uint32_t lateMs = 0;
  uint32_t noiseBeforeAckEvery = 0;  // every N-th acknowledge comes after two bytes of noise;
                                     // 0 never
};

}  // namespace panelsim
