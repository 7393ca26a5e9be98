#pragma once
// What the simulated panel does wrong, and when. Counts start at 1 and run over the whole
// session: "the 3rd message" is the third good message frame the panel has heard.

#include <cstdint>
#include <optional>
#include <vector>

#include "panelsim/memory_image.h"

namespace panelsim {

// From the `fromMessage`-th message frame (that one included; 0: from the start), or with
// `afterStoring` from the moment the panel has stored that block (its acknowledge included),
// the panel hears nothing and answers nothing for `milliseconds`.
struct Silence {
  uint32_t fromMessage = 0;
  uint32_t milliseconds = 0;
  std::optional<BlockAddress> afterStoring = std::nullopt;
};

// Download-status flags as the panel sends them.
inline constexpr uint8_t kStatusPause = 0x01;
inline constexpr uint8_t kStatusGoOnFromBlock = 0x02;
inline constexpr uint8_t kStatusRestartA = 0x04;
inline constexpr uint8_t kStatusRestartB = 0x08;
inline constexpr uint8_t kStatusRestartC = 0x10;

// After the `afterBlock`-th downloaded block, a download-status reply (40 35, the flags and a
// block address) waits for the next poll.
struct DownloadStatusReply {
  uint32_t afterBlock = 0;
  uint8_t flags = 0;
  BlockAddress block;
};

struct FaultScript {
  uint32_t badChecksumEvery = 0;    // every N-th data reply carries a wrong checksum; 0 never
  uint32_t controlReplyEvery = 0;   // every N-th message is answered AB CD 76; 0 never
  uint8_t loseLeadBytes = 0;        // memory-block and download-status replies lose 0, 1 or 2
                                    // leading bytes
  std::vector<Silence> silences;
  uint32_t ignoreMessagesFrom = 0;  // from the N-th message frame on, messages go unheard and
                                    // unanswered while polls are still acknowledged; 0 never
  std::vector<uint32_t> duplicateBlocks;  // the N-th memory block served goes out twice
  std::vector<uint32_t> swapBlocks;       // the N-th and N+1-th blocks served change places
  std::vector<DownloadStatusReply> downloadStatusReplies;
};

}  // namespace panelsim
