#include <gtest/gtest.h>

#include <prolarch/xldr/blocks_to_read.h>

namespace {
NONVOL_BLOCK_DATA Block(uint8_t type, uint8_t bank, uint8_t page, uint8_t half) {
  NONVOL_BLOCK_DATA block;
  block.memoryType = type;
  block.bank = bank;
  block.page = page;
  block.half = half;
  return block;
}

}  // namespace

// Runs of blocks that follow each other in one memory space, the first still wanted first; a
// block lost from a run is asked for again once the run has ended.
TEST(BlocksToRead, AsksForRunsOfFollowingBlocksOfOneSpace) {
  BlocksToRead blocks;
  for (const NONVOL_BLOCK_DATA& block :
       {Block(3, 0, 2, 1), Block(3, 0, 3, 0), Block(3, 0, 3, 1), Block(3, 1, 4, 0), Block(3, 0, 5, 0)}) {
    blocks.Add(block);
  }
  EXPECT_EQ(blocks.Count(), 5u);
  ASSERT_TRUE(blocks.NextRun());
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 0, 2, 1, 3, 1}));
  EXPECT_TRUE(BlocksToRead::Ends(*blocks.NextRun(), Block(3, 0, 3, 1)));

  EXPECT_TRUE(blocks.Take(Block(3, 0, 2, 1)));
  EXPECT_TRUE(blocks.Take(Block(3, 0, 3, 1)));  // 3/0 page 3 half 0 lost on the way
  EXPECT_FALSE(blocks.Take(Block(3, 0, 3, 1))) << "taken once";
  EXPECT_FALSE(blocks.Take(Block(3, 0, 4, 0))) << "never wanted";
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 0, 3, 0, 3, 0}));
  blocks.Take(Block(3, 0, 3, 0));
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 0, 5, 0, 5, 0}));
  blocks.Take(Block(3, 0, 5, 0));
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 1, 4, 0, 4, 0}));
  blocks.Take(Block(3, 1, 4, 0));
  EXPECT_TRUE(blocks.Empty());
  EXPECT_FALSE(blocks.NextRun());
}
