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

// Runs of wanted blocks of one memory space, the first still wanted first, taking in up to two
// blocks not wanted between them; a block lost from a run is asked for again once the run has
// ended.
TEST(BlocksToRead, AsksForRunsOfWantedBlocksOfOneSpace) {
  BlocksToRead blocks;
  for (const NONVOL_BLOCK_DATA& block : {Block(3, 0, 2, 1), Block(3, 0, 3, 0), Block(3, 0, 3, 1), Block(3, 1, 4, 0),
                                         Block(3, 0, 5, 0), Block(3, 0, 7, 0)}) {
    blocks.Add(block);
  }
  EXPECT_EQ(blocks.Count(), 6u);
  ASSERT_TRUE(blocks.NextRun());
  // Two blocks not wanted bridged to 3/0 page 5, three not to page 7.
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 0, 2, 1, 5, 0}));
  EXPECT_TRUE(BlocksToRead::Ends(*blocks.NextRun(), Block(3, 0, 5, 0)));

  EXPECT_TRUE(blocks.Take(Block(3, 0, 2, 1)));
  EXPECT_TRUE(blocks.Take(Block(3, 0, 3, 1)));  // 3/0 page 3 half 0 lost on the way
  EXPECT_FALSE(blocks.Take(Block(3, 0, 3, 1))) << "taken once";
  EXPECT_FALSE(blocks.Take(Block(3, 0, 4, 0))) << "never wanted";
  EXPECT_TRUE(blocks.Take(Block(3, 0, 5, 0)));
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 0, 3, 0, 3, 0}));
  blocks.Take(Block(3, 0, 3, 0));
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 0, 7, 0, 7, 0}));
  blocks.Take(Block(3, 0, 7, 0));
  EXPECT_EQ(*blocks.NextRun(), (BlocksToRead::Run{3, 1, 4, 0, 4, 0})) << "never run into another space";
  blocks.Take(Block(3, 1, 4, 0));
  EXPECT_TRUE(blocks.Empty());
  EXPECT_FALSE(blocks.NextRun());
}
