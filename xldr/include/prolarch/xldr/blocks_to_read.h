#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>

#include <prolarch/qx7391/nonvol_block_data.h>

// A block's place as one number: memory type, bank and block number (two to a page), in the
// order a run of blocks goes.
uint32_t BlockKey(const NONVOL_BLOCK_DATA& block);

// A run of blocks takes in up to this many blocks not wanted when a wanted one follows them: a
// run of its own costs a request, its acknowledge and the polls around them, about two blocks'
// reads.
inline constexpr size_t kBlocksBridged = 2;

// Blocks to read from the panel with memory-block requests, a run of consecutive blocks of one
// memory space at a time: which are still wanted, the run to ask for next, and which of the
// blocks that come were wanted. A reply names its block, so nothing else can be taken for it.
class BlocksToRead {
public:
  // A memory-block request's six bytes: the first block and the last of the run.
  struct Run {
    uint8_t memoryType = 0;
    uint8_t bank = 0;
    uint8_t page = 0;
    uint8_t half = 0;
    uint8_t endPage = 0;
    uint8_t endHalf = 0;
    bool operator==(const Run&) const = default;
  };

  void Add(const NONVOL_BLOCK_DATA& block);
  bool Empty() const { return wanted_.empty(); }
  size_t Count() const { return wanted_.size(); }
  // The run that begins with the first block still wanted, on through the wanted blocks that
  // follow it in its memory space; none when none is.
  std::optional<Run> NextRun() const;
  // Whether `block` was wanted; it is no longer.
  bool Take(const NONVOL_BLOCK_DATA& block);
  // Whether `block` is the last of `run`.
  static bool Ends(const Run& run, const NONVOL_BLOCK_DATA& block);

private:
  std::set<uint32_t> wanted_;  // by BlockKey
};
