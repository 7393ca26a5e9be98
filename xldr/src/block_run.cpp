#include <prolarch/xldr/block_run.h>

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
}  // namespace

BlockRun::BlockRun(const BlocksToRead::Run& run)
    : run_(run), first_(KeyIn(run, run.page, run.half)), last_(KeyIn(run, run.endPage, run.endHalf)), due_(first_) {}

bool BlockRun::Take(const NONVOL_BLOCK_DATA& block) {
  const uint32_t key = BlockKey(block);
  if (key < due_ || key > last_) return false;
  due_ = key + 1;
  return true;
}

bool BlockRun::Outside(const NONVOL_BLOCK_DATA& block) const {
  const uint32_t key = BlockKey(block);
  return key < first_ || key > last_;
}
