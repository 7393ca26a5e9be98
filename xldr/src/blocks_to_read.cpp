#include <prolarch/xldr/blocks_to_read.h>

#include <iterator>

namespace {
// Two blocks to a page, the upper half second.
uint32_t Key(uint8_t memoryType, uint8_t bank, uint8_t page, uint8_t half) {
  return uint32_t{memoryType} << 24 | uint32_t{bank} << 16 | (uint32_t{page} * 2 + (half != 0 ? 1 : 0));
}

uint8_t PageOf(uint32_t key) { return static_cast<uint8_t>((key & 0xFFFF) / 2); }
uint8_t HalfOf(uint32_t key) { return static_cast<uint8_t>(key & 1); }
uint32_t SpaceOf(uint32_t key) { return key >> 16; }
}  // namespace

uint32_t BlockKey(const NONVOL_BLOCK_DATA& block) { return Key(block.memoryType, block.bank, block.page, block.half); }

void BlocksToRead::Add(const NONVOL_BLOCK_DATA& block) { wanted_.insert(BlockKey(block)); }

std::optional<BlocksToRead::Run> BlocksToRead::NextRun() const {
  if (wanted_.empty()) return std::nullopt;
  const uint32_t first = *wanted_.begin();
  uint32_t last = first;
  // On while the next wanted block lies in the same memory space with no more than the bridged
  // blocks between (a space has fewer blocks than its key leaves room for).
  for (auto next = std::next(wanted_.begin());
       next != wanted_.end() && SpaceOf(*next) == SpaceOf(first) && *next - last <= kBlocksBridged + 1; ++next) {
    last = *next;
  }
  return Run{static_cast<uint8_t>(first >> 24), static_cast<uint8_t>(first >> 16), PageOf(first), HalfOf(first),
             PageOf(last), HalfOf(last)};
}

bool BlocksToRead::Take(const NONVOL_BLOCK_DATA& block) { return wanted_.erase(BlockKey(block)) != 0; }

bool BlocksToRead::Ends(const Run& run, const NONVOL_BLOCK_DATA& block) {
  return BlockKey(block) == Key(run.memoryType, run.bank, run.endPage, run.endHalf);
}
