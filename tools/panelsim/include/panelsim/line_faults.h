#pragma once
// What the line between the master and the panel does wrong, whatever the panel says: a
// converter that gives the master its own frames back (whole or in part), a line that loses
// a byte either way, delays or repeats an answer, adds noise, or floats once the cable is
// pulled. Counts start at 1 and run over the whole session.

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
  uint32_t masterByteLostEvery = 0;  // every N-th master frame loses a byte on its way to the
                                     // panel, which hears it damaged; 0 never
  uint32_t repeatEvery = 0;          // every N-th answer comes again `repeatMs` after it, even
  uint32_t repeatMs = 0;             // when the master speaks meanwhile; 0 never
  bool repeatOnlyAcknowledges = false;  // the answers counted for that are acknowledges only
  uint32_t insertNoiseEvery = 0;     // every N-th answer gets four bytes of noise inside it;
                                     // 0 never
  uint32_t floatingFrom = 0;         // from the N-th master frame on the cable is pulled: the
                                     // panel hears nothing, and the floating line gives two
                                     // zero bytes after every frame; 0 never
  bool loseLastByte = false;         // every answer loses its last byte
  bool echoLosesFirstByte = false;   // the echo lacks the first byte of every frame
  bool echoLosesLastByte = false;    // the echo lacks the last byte of every frame
  uint32_t echoTailLateMs = 0;       // the echo's last two bytes of every frame come this long
                                     // after the frame, ahead of any answer; 0 never
  // Every N-th acknowledge of a message comes again `trapCopyMs` after it (or, with
  // `trapNoise`, three bytes of noise come then), the answer to the next poll is held back
  // `trapLateMs`, and the master frame after that poll loses a byte: a copy or noise for a
  // poll's answer, its own answer late enough to land on a block the panel did not hear.
  uint32_t trapEvery = 0;
  uint32_t trapCopyMs = 0;
  uint32_t trapLateMs = 0;
  bool trapNoise = false;
  // Every N-th poll's answer is held back until just after the next master message, which loses
  // a byte on its way to the panel, and three bytes of noise come in its place: the poll's own
  // answer, later than any answer comes, where the unheard message's would be.
  uint32_t holdPollEvery = 0;
  uint8_t loseFunctionByte = 0;       // the first `loseFunctionByteTimes` master frames with this
  uint32_t loseFunctionByteTimes = 0;  // function code lose a byte; 0 none
  uint32_t chatterMinMs = 0;          // one to three bytes of noise every MIN to MAX ms, whatever
  uint32_t chatterMaxMs = 0;          // the master and the panel do; 0 never
  uint32_t flipBitsEvery = 0;         // every N-th answer longer than 3 bytes has a bit flipped in
                                      // each of two bytes after the function code (a block's
                                      // address included, never the checksum), every other time
                                      // so that its sum still holds; 0 never
  uint32_t flipMasterBitsEvery = 0;   // the same for every N-th master message, but in a block
                                      // frame only in its data
  uint32_t cancelEvery = 0;           // every N-th answer longer than 3 bytes has a bit flipped in
                                      // each of two bytes after the function code so that its sum
                                      // still holds; 0 never
  uint32_t cancelSystemReplies = 0;   // the first N system replies the same; 0 none
  uint32_t damageOneIn = 0;           // at random, one answer in N has `damageBytes` bytes
  uint32_t damageBytes = 1;           // changed, which its sum shows; 0 never
  // At random, one exchange in `randomEvery` meets one fault: the master's frame loses a byte, or
  // its answer is late by 100 to 2100 ms, given again 50 to 450 ms later, gets noise inside it,
  // has a byte replaced, or is split by a pause of 80 to 130 ms. 0 never; `seed` starts the draw.
  uint32_t randomEvery = 0;
  uint32_t seed = 1;
};

}  // namespace panelsim
