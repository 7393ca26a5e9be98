#pragma once
#include <cstdint>

#include <prolarch/qx7391/nonvol_block_data.h>
#include <prolarch/xldr/blocks_to_read.h>

// A run of blocks asked of the panel, and how far its answers have come. The panel sends the
// blocks of a run in order, one a poll, and each good reply names its block; a damaged answer
// is the block due then, damaged. So the run is known to be over as soon as its last block has
// come, whole or damaged, without waiting out an answer's time.
class BlockRun {
public:
  explicit BlockRun(const BlocksToRead::Run& run);

  const BlocksToRead::Run& Asked() const { return run_; }
  // A good reply of `block`: true when it is of the run and not behind the block due (a late
  // answer, or a copy the line gave again); the block after it is due next.
  bool Take(const NONVOL_BLOCK_DATA& block);
  // Whether `block` is the one due next.
  bool IsDue(const NONVOL_BLOCK_DATA& block) const;
  // Whether `block` lies outside the run altogether: the panel is sending something else, or the
  // answer names no block at all (a half other than 0 or 1, its address spoilt on the line).
  bool Outside(const NONVOL_BLOCK_DATA& block) const;
  // A damaged answer came where the block due was: the one after it is due next.
  void Damaged() { ++due_; }
  // Whether some answer of the run has come.
  bool Begun() const { return due_ != first_; }
  bool Ended() const { return due_ > last_; }

private:
  BlocksToRead::Run run_;
  uint32_t first_;
  uint32_t last_;
  uint32_t due_;
};
