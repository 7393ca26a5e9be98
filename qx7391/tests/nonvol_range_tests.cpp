// The range walk: which rows a transfer visits, the slices of the loops a node has, the
// block count it announces, the resend position, the comparison walk, and a walk not yet
// initialised.
#include <gtest/gtest.h>

#include <prolarch/qx7391/nonvol_range_mgr.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Reads the row cursor 0 stands on, which the walk keeps to itself.
class Walk : public NONVOL_RANGE_MGR_QX7391 {
public:
  uint16_t Row() const { return current_.range; }
};

QX7391_SYSTEM_DATA System(bool tenLoop, std::initializer_list<int> loops, bool qb5512 = false) {
  QX7391_SYSTEM_DATA system;
  system.qx7391Database = tenLoop ? 1 : 0;
  system.qb5512Installed = qb5512 ? 1 : 0;
  for (int loop : loops) system.loopStyle[loop] = 4;
  return system;
}

using Address = std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>;  // type, bank, page, half

Address CursorBlock(const NONVOL_RANGE_MGR_BASE& walk, int32_t cursor) {
  uint8_t type = 0xEE, bank = 0xEE, page = 0xEE, half = 0xEE;
  walk.GetCurrentNonvolBlockPtrs(cursor, type, bank, page, half);
  return {type, bank, page, half};
}

struct Visit {
  std::vector<uint16_t> rows;     // each row once, in the order first entered
  std::vector<Address> blocks;    // every block, in order
};

// Walks to the end, checking on every step that cursor 1 is the block after cursor 0.
Visit WalkAll(Walk& walk, XLDR_RANGE_ERR result) {
  Visit visit;
  Address expectedNext{};
  bool haveNext = false;
  while (result == XLDR_RANGE_NEW_RANGE || result == XLDR_RANGE_SAME_RANGE) {
    Address block = CursorBlock(walk, 0);
    if (haveNext) {
      EXPECT_EQ(block, expectedNext) << "cursor 1 was not the next block";
    }
    if (visit.rows.empty() || visit.rows.back() != walk.Row()) visit.rows.push_back(walk.Row());
    visit.blocks.push_back(block);
    expectedNext = CursorBlock(walk, 1);
    haveNext = true;
    result = walk.AdvanceRangePtrs(0);
    if (result == XLDR_RANGE_NEW_RANGE || result == XLDR_RANGE_SAME_RANGE) walk.AdvanceRangePtrs(1);
  }
  EXPECT_EQ(result, XLDR_RANGE_PAST_END);
  EXPECT_EQ(expectedNext, (Address{0, 0, 0, 0})) << "the last block has no next one";
  return visit;
}

std::vector<uint16_t> Rows(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<uint16_t> rows;
  for (auto [first, last] : spans) {
    for (int row = first; row <= last; ++row) rows.push_back(static_cast<uint16_t>(row));
  }
  return rows;
}

uint32_t CountedAhead(const NONVOL_RANGE_MGR_BASE& walk) {
  const auto last = static_cast<uint16_t>(walk.GetNumRangesInTable() - 1);
  uint16_t lastEnd = 0;
  walk.GetRangeStartAndEndAddress(last, nullptr, &lastEnd);
  return walk.GetNumBlocksInRange(0, last, lastEnd);
}

TEST(NonvolRangeWalk, RowsVisitedByEachTransfer) {
  const auto allTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  struct Case {
    std::string name;
    QX7391_SYSTEM_DATA system;
    uint32_t kind, flags;
    std::vector<uint16_t> rows;
  };
  const Case cases[] = {
      {"ten-loop download", System(true, allTen), 4, 0, Rows({{0, 1}, {3, 11}, {13, 34}, {36, 37}})},
      {"download kind 0x20006", System(true, allTen), 0x20006, 0, Rows({{0, 1}, {3, 11}, {13, 34}, {36, 37}})},
      {"ten-loop upload", System(true, allTen), 32, 0, Rows({{0, 2}, {5, 12}, {14, 21}, {23, 27}, {29, 31}, {35, 37}})},
      {"ten-loop diagnostics", System(true, allTen), 32, 4, Rows({{0, 0}, {2, 2}, {6, 6}, {12, 12}, {35, 35}, {37, 37}})},
      {"four-loop download", System(false, {1, 2, 3, 4}), 4, 0, Rows({{0, 1}, {3, 11}, {13, 34}, {36, 36}})},
      {"four-loop diagnostics", System(false, {1}), 48, 4, Rows({{0, 0}, {2, 2}, {6, 6}, {12, 12}, {35, 36}})},
      {"QB 5512: no memory type 2", System(true, allTen, true), 4, 0, Rows({{0, 0}, {7, 11}, {13, 34}, {36, 37}})},
      {"QB 5512 diagnostics", System(true, allTen, true), 32, 4, Rows({{0, 0}, {12, 12}, {35, 35}, {37, 37}})},
      {"no loops", System(true, {}), 4, 0, Rows({{0, 1}, {3, 7}, {10, 11}, {13, 14}, {19, 19}, {22, 25}, {28, 29},
                                                 {31, 32}, {37, 37}})},
      {"whole memory", System(true, {1}), 32, 1, Rows({{0, 4}})},
      // The whole-memory table begins with memory type 2: it is left out too.
      {"whole memory, QB 5512", System(true, {1}, true), 112, 1, Rows({{1, 4}})},
      {"diagnostics before whole memory", System(true, {1}), 32, 5, Rows({{0, 0}, {2, 2}, {6, 6}, {12, 12}, {35, 35}, {37, 37}})},
      {"no transfer kind: the first row only", System(true, allTen), 2, 0, Rows({{0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walk walk;
    XLDR_RANGE_ERR result = walk.InitRangePtrs(c.system, c.kind, c.flags);
    ASSERT_EQ(result, XLDR_RANGE_NEW_RANGE);
    Visit visit = WalkAll(walk, result);
    EXPECT_EQ(visit.rows, c.rows);
    if (c.kind != 2) {
      EXPECT_EQ(CountedAhead(walk), visit.blocks.size());
    }
  }
}

TEST(NonvolRangeWalk, OnlyTheSlicesOfInstalledLoopsAreVisited) {
  Walk walk;
  XLDR_RANGE_ERR result = walk.InitRangePtrs(System(true, {1, 2, 5}), 4, 0);
  std::vector<std::tuple<uint16_t, uint8_t, uint8_t, uint8_t, uint8_t>> row8;  // row, first and last block
  while (result == XLDR_RANGE_NEW_RANGE || result == XLDR_RANGE_SAME_RANGE) {
    uint8_t type = 0, bank = 0, page = 0, half = 0, endPage = 0, endHalf = 0;
    ASSERT_EQ(walk.GetCurrentRangePtrs(0, type, bank, page, half, endPage, endHalf), XLDR_RANGE_DONE);
    if (result == XLDR_RANGE_NEW_RANGE && walk.Row() == 8) row8.emplace_back(walk.Row(), page, half, endPage, endHalf);
    result = walk.AdvanceRangePtrs(0);
  }
  // Loops 1-2: 0x0E20-0x18F3; loop 5: 0x23C8-0x2931.
  const decltype(row8) expected = {{8, 0x0E, 0, 0x18, 1}, {8, 0x23, 1, 0x29, 0}};
  EXPECT_EQ(row8, expected);
}

TEST(NonvolRangeWalk, BlocksCountedAheadAreTheBlocksVisited) {
  struct Case {
    bool tenLoop;
    std::initializer_list<int> loops;
    uint32_t kind, flags;
  };
  const Case cases[] = {
      {true, {1, 2, 5}, 4, 0}, {true, {10}, 4, 0},     {true, {2, 4, 6, 8, 10}, 32, 0}, {true, {3}, 32, 1},
      {false, {1, 3}, 4, 0},   {false, {4}, 48, 0},    {false, {2, 3}, 6, 0},          {true, {}, 32, 4},
  };
  for (const Case& c : cases) {
    Walk walk;
    Visit visit = WalkAll(walk, walk.InitRangePtrs(System(c.tenLoop, c.loops), c.kind, c.flags));
    EXPECT_EQ(CountedAhead(walk), visit.blocks.size()) << "kind " << c.kind << " flags " << c.flags;
  }
  Walk walk;
  walk.InitRangePtrs(System(true, {1}), 4, 0);
  EXPECT_EQ(walk.GetNumBlocksInRange(1, 1, 0x010C), 1u);
  EXPECT_EQ(walk.GetNumBlocksInRange(5, 5, 0xFDFF), 258u);
  EXPECT_EQ(walk.GetNumBlocksInRange(5, 5, 0x7D7F), 1u);  // up to the block holding the last end
  EXPECT_EQ(walk.GetNumBlocksInRange(2, 2, 0x02FF), 0u);  // an upload row is not counted in a download
  EXPECT_EQ(walk.GetNumBlocksInRange(37, 200, 0x7B80), 1u);
}

TEST(NonvolRangeWalk, ResendPutsBothCursorsOnTheBlockAndTheWalkGoesOnFromThere) {
  Walk reference;
  const QX7391_SYSTEM_DATA system = System(true, {1, 2, 5});
  const Visit visit = WalkAll(reference, reference.InitRangePtrs(system, 4, 0));
  // Every tenth block, and the first block of the loop-5 slice, which starts inside loop 4.
  std::vector<size_t> picks;
  for (size_t i = 0; i < visit.blocks.size(); i += 10) picks.push_back(i);
  for (size_t i = 0; i < visit.blocks.size(); ++i) {
    if (visit.blocks[i] == Address{3, 0, 0x23, 1}) picks.push_back(i);
  }
  for (size_t index : picks) {
    Walk walk;
    walk.InitRangePtrs(system, 4, 0);
    NONVOL_BLOCK_DATA block;
    std::tie(block.memoryType, block.bank, block.page, block.half) = visit.blocks[index];
    uint32_t blocks = 0;
    ASSERT_EQ(walk.SetRangePtrsToNonvolBlock(&block, blocks), XLDR_RANGE_DONE) << index;
    EXPECT_TRUE(walk.IsCurrentNonvolBlock(&block));
    Visit rest = WalkAll(walk, XLDR_RANGE_SAME_RANGE);
    // A block sent twice over a row boundary is found at its first place.
    size_t first = 0;
    while (visit.blocks[first] != visit.blocks[index]) ++first;
    EXPECT_EQ(blocks, first + 1) << index;
    EXPECT_EQ(rest.blocks, std::vector<Address>(visit.blocks.begin() + static_cast<long>(first), visit.blocks.end()))
        << index;
  }
}

TEST(NonvolRangeWalk, ResendOfABlockTheDownloadDoesNotSendIsRefused) {
  struct Case {
    std::string name;
    Address block;
    bool qb5512;
  };
  const Case cases[] = {
      {"upload-only row 2", {2, 1, 0x02, 0}, false},
      {"diagnostics row 12", {3, 0, 0x84, 1}, false},
      {"diagnostics board row 35", {4, 0, 0x78, 0}, false},
      {"detector CBE of loop 3, not installed", {3, 0, 0x1A, 0}, false},
      {"memory type 2 with a QB 5512", {2, 1, 0x01, 0}, true},
      {"a bank no row has", {3, 2, 0x20, 0}, false},
      {"a memory type no row has", {7, 0, 0x01, 0}, false},
  };
  for (const Case& c : cases) {
    Walk walk;
    walk.InitRangePtrs(System(true, {1, 2, 5}, c.qb5512), 4, 0);
    const Address before = CursorBlock(walk, 0);
    NONVOL_BLOCK_DATA block;
    std::tie(block.memoryType, block.bank, block.page, block.half) = c.block;
    uint32_t blocks = 77;
    EXPECT_EQ(walk.SetRangePtrsToNonvolBlock(&block, blocks), XLDR_RANGE_NOT_IN_TABLE) << c.name;
    EXPECT_EQ(blocks, 77u);
    EXPECT_EQ(CursorBlock(walk, 0), before) << c.name;
  }
}

TEST(NonvolRangeWalk, GettersAndARestart) {
  Walk walk;
  ASSERT_EQ(walk.InitRangePtrs(System(true, {1}), 4, 0), XLDR_RANGE_NEW_RANGE);
  EXPECT_EQ(walk.GetNumRangesInTable(), 38);
  uint16_t start = 0, end = 0;
  EXPECT_EQ(walk.GetRangeStartAndEndAddress(37, &start, &end), XLDR_RANGE_DONE);
  EXPECT_EQ(start, 0x7B80);
  EXPECT_EQ(end, 0x7B80);
  EXPECT_EQ(walk.GetRangeStartAndEndAddress(5, nullptr, &end), XLDR_RANGE_DONE);
  EXPECT_EQ(end, 0xFDFF);
  EXPECT_EQ(walk.GetRangeStartAndEndAddress(38, &start, &end), XLDR_RANGE_NOT_IN_TABLE);

  uint8_t type = 0, bank = 0, page = 0, half = 0, endPage = 0, endHalf = 0;
  EXPECT_EQ(walk.GetCurrentRangePtrs(0, type, bank, page, half, endPage, endHalf), XLDR_RANGE_DONE);
  EXPECT_EQ(std::tie(type, bank, page, half, endPage, endHalf), std::make_tuple(3, 0, 0x7B, 0, 0x7B, 0));
  EXPECT_EQ(walk.GetCurrentAssemblyPtr(1, type), XLDR_RANGE_DONE);
  EXPECT_EQ(type, 2);  // the next block is row 1's
  NONVOL_BLOCK_DATA block;
  std::tie(block.memoryType, block.bank, block.page, block.half) = Address{3, 0, 0x7B, 0};
  EXPECT_TRUE(walk.IsCurrentNonvolBlock(&block));
  EXPECT_FALSE(walk.IsCurrentNonvolBlock(nullptr));

  while (walk.AdvanceRangePtrs(0) != XLDR_RANGE_PAST_END) {
  }
  EXPECT_EQ(walk.AdvanceRangePtrs(0), XLDR_RANGE_PAST_END);  // stays there
  type = bank = page = half = endPage = endHalf = 9;
  EXPECT_EQ(walk.GetCurrentRangePtrs(0, type, bank, page, half, endPage, endHalf), XLDR_RANGE_PAST_END);
  EXPECT_EQ(std::tie(type, bank, page, half, endPage, endHalf), std::make_tuple(9, 9, 9, 9, 9, 9));
  EXPECT_EQ(walk.GetCurrentAssemblyPtr(0, type), XLDR_RANGE_PAST_END);
  EXPECT_EQ(type, 9);
  EXPECT_EQ(CursorBlock(walk, 0), (Address{0, 0, 0, 0}));
  EXPECT_FALSE(walk.IsCurrentNonvolBlock(&block));

  // The panel asks to start again: the same walk from its first block.
  EXPECT_EQ(walk.InitRangePtrs(System(true, {1}), 4, 0), XLDR_RANGE_NEW_RANGE);
  EXPECT_TRUE(walk.IsCurrentNonvolBlock(&block));
}

TEST(NonvolRangeWalk, EveryCallBeforeInitialisationAnswersNotInTable) {
  Walk walk;
  uint8_t type = 9, bank = 9, page = 9, half = 9, endPage = 9, endHalf = 9;
  EXPECT_EQ(walk.AdvanceRangePtrs(0), XLDR_RANGE_NOT_IN_TABLE);
  EXPECT_EQ(walk.AdvanceRangePtrs(1), XLDR_RANGE_NOT_IN_TABLE);
  EXPECT_EQ(walk.GetCurrentRangePtrs(0, type, bank, page, half, endPage, endHalf), XLDR_RANGE_NOT_IN_TABLE);
  EXPECT_EQ(walk.GetCurrentAssemblyPtr(0, type), XLDR_RANGE_NOT_IN_TABLE);
  EXPECT_EQ(type, 9);
  EXPECT_EQ(walk.GetCurrentNonvolBlockPtrs(1, type, bank, page, half), XLDR_RANGE_NOT_IN_TABLE);
  EXPECT_EQ(std::tie(type, bank, page, half), std::make_tuple(0, 0, 0, 0));
  uint16_t start = 0;
  EXPECT_EQ(walk.GetRangeStartAndEndAddress(0, &start, nullptr), XLDR_RANGE_NOT_IN_TABLE);
  NONVOL_BLOCK_DATA block;
  block.memoryType = 3;
  uint32_t blocks = 0;
  EXPECT_EQ(walk.SetRangePtrsToNonvolBlock(&block, blocks), XLDR_RANGE_NOT_IN_TABLE);
  EXPECT_FALSE(walk.IsCurrentNonvolBlock(&block));
  EXPECT_EQ(walk.GetNumRangesInTable(), 0);
  EXPECT_EQ(walk.GetNumBlocksInRange(0, 37, 0x7B80), 0u);
  // The comparison walk alone does not start a transfer walk.
  uint32_t offset = 0;
  const QX7391_SYSTEM_DATA system = System(true, {1});
  ASSERT_TRUE(walk.InitRangeTableForImageCompare(&system, &offset, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(walk.AdvanceRangePtrs(0), XLDR_RANGE_NOT_IN_TABLE);
}

TEST(NonvolRangeWalk, ComparisonWalkVisitsTheUploadRowsWithTheirImageOffsets) {
  for (bool tenLoop : {true, false}) {
    SCOPED_TRACE(tenLoop ? "ten-loop" : "four-loop");
    Walk walk;
    const QX7391_SYSTEM_DATA system = System(tenLoop, {1});
    uint32_t offset = 0, endOffset = 0;
    uint8_t type = 0, bank = 0;
    uint16_t start = 0;
    std::vector<std::tuple<uint32_t, uint32_t, uint8_t, uint8_t, uint16_t>> rows;
    std::vector<uint16_t> masked;  // first addresses of rows whose bytes are masked
    for (bool more = walk.InitRangeTableForImageCompare(&system, &offset, &endOffset, &type, &bank, &start); more;
         more = walk.GetNextRangeOffsetsForImageCompare(&offset, &endOffset, &type, &bank, &start)) {
      rows.emplace_back(offset, endOffset, type, bank, start);
      uint8_t a = 0xFF, b = 0xFF;
      walk.MaskDiagnosticImageCompareByte(&a, &b);
      EXPECT_EQ(a, b);
      if (a != 0xFF) masked.push_back(start);
    }
    EXPECT_EQ(std::tie(type, bank, start), std::make_tuple(0xFF, 0xFF, 0xFFFF));
    ASSERT_EQ(rows.size(), 30u);  // the rows with the upload bit
    EXPECT_EQ(rows[0], std::make_tuple(0x17B00u, 0x17B1Du, 3, 0, 0x7B00));
    EXPECT_EQ(rows[1], std::make_tuple(0x00100u, 0x0010Cu, 2, 1, 0x0100));
    const auto detectorCbe = tenLoop ? std::make_tuple(0x10E20u, 0x14443u, 3, 0, 0x0E20)
                                     : std::make_tuple(0x10E20u, 0x123C7u, 3, 0, 0x0E20);
    EXPECT_EQ(rows[6], detectorCbe);
    const std::vector<uint16_t> expectedMasked =
        tenLoop ? std::vector<uint16_t>{0xE500, 0xE5F0, 0xE9CE, 0xEEF0, 0xF2CE, 0x2000}
                : std::vector<uint16_t>{0xE500, 0xE5F0, 0xE77C, 0xEEF0, 0xF07C, 0x4000};
    EXPECT_EQ(masked, expectedMasked);
  }

  Walk walk;
  const QX7391_SYSTEM_DATA system = System(true, {1});
  uint16_t start = 0;
  walk.InitRangeTableForImageCompare(&system, nullptr, nullptr, nullptr, nullptr, &start);
  while (start != 0xE9CE) walk.GetNextRangeOffsetsForImageCompare(nullptr, nullptr, nullptr, nullptr, &start);
  uint8_t a = 0xFF, b = 0x53;
  walk.MaskDiagnosticImageCompareByte(&a, &b);
  EXPECT_EQ(a, 0xAC);
  EXPECT_EQ(b, 0x00);
}

}  // namespace
