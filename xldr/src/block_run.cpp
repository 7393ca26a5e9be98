#include <prolarch/xldr/block_run.h>

#include <optional>

namespace {
// The key of the run's block on that page and half.
uint32_t KeyIn(const BlocksToRead::Run& run, uint8_t page, uint8_t half) {
  NONVOL_BLOCK_DATA block;
  block.memoryType = run.memoryType;
  block.bank = run.bank;
  block.page = page;
  block.half = half;
  return BlockKey(block);
}

// The key of the block an answer names; none when its half is neither 0 nor 1. Such an address
// names no block, and taken for the half it resembles it would put the data in the other half.
std::optional<uint32_t> NamedKey(const NONVOL_BLOCK_DATA& block) {
  if (block.half > 1) return std::nullopt;
  return BlockKey(block);
}
}  // namespace

BlockRun::BlockRun(const BlocksToRead::Run& run)
    : run_(run), first_(KeyIn(run, run.page, run.half)), last_(KeyIn(run, run.endPage, run.endHalf)), due_(first_) {}

bool BlockRun::Take(const NONVOL_BLOCK_DATA& block) {
  const std::optional<uint32_t> key = NamedKey(block);
  if (!key || *key < due_ || *key > last_) return false;
  due_ = *key + 1;
  return true;
}

bool BlockRun::IsDue(const NONVOL_BLOCK_DATA& block) const { return NamedKey(block) == due_; }

bool BlockRun::Outside(const NONVOL_BLOCK_DATA& block) const {
  const std::optional<uint32_t> key = NamedKey(block);
  return !key || *key < first_ || *key > last_;
}
