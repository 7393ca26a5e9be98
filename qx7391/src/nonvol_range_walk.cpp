// The block-by-block walk over a range table.
#include <prolarch/qx7391/nonvol_range_mgr.h>

namespace {

constexpr uint32_t kBlockSize = NONVOL_BLOCK_DATA::kDataSize;

// Blocks by index within their space: page x 2 + half.
uint32_t BlockIndex(uint32_t address) { return address / kBlockSize; }
uint32_t BlockIndex(uint8_t page, uint8_t half) { return page * 2u + (half == 1 ? 1u : 0u); }
uint8_t PageOf(uint32_t address) { return static_cast<uint8_t>(address >> 8); }
uint8_t HalfOf(uint32_t address) { return (address & 0x80u) != 0 ? 1 : 0; }

bool IsDownload(uint32_t kind) { return kind == 4 || kind == 6 || kind == 0x20006; }
bool IsUpload(uint32_t kind) { return kind == 32 || kind == 48 || kind == 112; }

}  // namespace

uint32_t NONVOL_RANGE_MGR_BASE::OperationMask() const {
  if (IsDownload(kind_)) return NONVOL_RANGE_DOWNLOAD;
  if (IsUpload(kind_)) return (flags_ & 0x04u) != 0 ? NONVOL_RANGE_DIAGNOSTICS : NONVOL_RANGE_UPLOAD;
  return 0;
}

bool NONVOL_RANGE_MGR_BASE::SkipsRow(const NONVOL_RANGE_ENTRY& row) const {
  return row.memoryType == 2 && skipMemoryType2_ != 0;
}

bool NONVOL_RANGE_MGR_BASE::Visits(const NONVOL_RANGE_ENTRY& row) const {
  return (row.operations & OperationMask()) != 0 && !SkipsRow(row);
}

NONVOL_RANGE_MGR_BASE::Cursor* NONVOL_RANGE_MGR_BASE::CursorOf(int32_t cursor) {
  return initialised_ != 0 && table_ != nullptr ? (cursor == 0 ? &current_ : &next_) : nullptr;
}

const NONVOL_RANGE_MGR_BASE::Cursor* NONVOL_RANGE_MGR_BASE::CursorOf(int32_t cursor) const {
  return initialised_ != 0 && table_ != nullptr ? (cursor == 0 ? &current_ : &next_) : nullptr;
}

void NONVOL_RANGE_MGR_BASE::StartRange(Cursor& cursor) const {
  const NONVOL_RANGE_ENTRY& row = table_[cursor.range];
  cursor.memoryType = row.memoryType;
  cursor.bank = row.bank;
  cursor.page = PageOf(row.start);
  cursor.half = HalfOf(row.start);
  cursor.endPage = PageOf(row.end);
  cursor.endHalf = HalfOf(row.end);
  cursor.sliceEndPage = cursor.endPage;
  cursor.sliceEndHalf = cursor.endHalf;
}

// The next run of present loops from the cursor's loop on becomes the slice; the loop index
// moves past the run. False, with the loop index back at 0, when no present loop is left.
bool NONVOL_RANGE_MGR_BASE::NextSlice(Cursor& cursor) const {
  const NONVOL_RANGE_ENTRY& row = table_[cursor.range];
  uint8_t first = cursor.loop;
  while (first < loopCount_ && loopPresent_[first] == 0) ++first;
  if (first >= loopCount_) {
    cursor.loop = 0;
    return false;
  }
  uint8_t after = first;
  while (after < loopCount_ && loopPresent_[after] != 0) ++after;
  const uint32_t loopSize = row.perLoopBytes * static_cast<uint32_t>(entriesPerLoop_);
  const uint32_t start = row.start + first * loopSize;
  const uint32_t end = row.start + after * loopSize - 1;
  cursor.page = PageOf(start);
  cursor.half = HalfOf(start);
  cursor.sliceEndPage = PageOf(end);
  cursor.sliceEndHalf = HalfOf(end);
  cursor.loop = after;
  return true;
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::SeekVisitedRange(Cursor& cursor) const {
  for (; cursor.range < rangeCount_; ++cursor.range, cursor.loop = 0) {
    const NONVOL_RANGE_ENTRY& row = table_[cursor.range];
    if (!Visits(row)) continue;
    StartRange(cursor);
    if (row.perLoopBytes == 0 || NextSlice(cursor)) return XLDR_RANGE_NEW_RANGE;
  }
  return XLDR_RANGE_PAST_END;
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::StartWalkAt(Cursor& cursor, uint16_t range) const {
  cursor = Cursor{};
  cursor.range = range;
  if (PastEnd(cursor)) return XLDR_RANGE_PAST_END;
  const NONVOL_RANGE_ENTRY& row = table_[range];
  StartRange(cursor);
  if (row.perLoopBytes == 0 || NextSlice(cursor)) return XLDR_RANGE_NEW_RANGE;
  ++cursor.range;
  return SeekVisitedRange(cursor);
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::AdvanceRangePtrs(int32_t which) {
  Cursor* cursor = CursorOf(which);
  if (cursor == nullptr) return XLDR_RANGE_NOT_IN_TABLE;
  if (PastEnd(*cursor)) return XLDR_RANGE_PAST_END;
  const NONVOL_RANGE_ENTRY& row = table_[cursor->range];
  const bool sliced = row.perLoopBytes != 0;
  const uint8_t lastPage = sliced ? cursor->sliceEndPage : cursor->endPage;
  const uint8_t lastHalf = sliced ? cursor->sliceEndHalf : cursor->endHalf;
  if (cursor->page != lastPage || cursor->half != lastHalf) {
    if (cursor->half == 1) ++cursor->page;
    cursor->half ^= 1;
    return XLDR_RANGE_SAME_RANGE;
  }
  if (!sliced || cursor->loop >= loopCount_) {
    ++cursor->range;
    cursor->loop = 0;
  }
  return SeekVisitedRange(*cursor);
}

bool NONVOL_RANGE_MGR_BASE::IsCurrentNonvolBlock(const NONVOL_BLOCK_DATA* block) const {
  const Cursor* cursor = CursorOf(0);
  if (cursor == nullptr || block == nullptr || PastEnd(*cursor)) return false;
  return block->memoryType == cursor->memoryType && block->bank == cursor->bank && block->page == cursor->page &&
         block->half == cursor->half;
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::GetCurrentRangePtrs(int32_t which, uint8_t& memoryType, uint8_t& bank,
                                                          uint8_t& page, uint8_t& half, uint8_t& endPage,
                                                          uint8_t& endHalf) const {
  const Cursor* cursor = CursorOf(which);
  if (cursor == nullptr) return XLDR_RANGE_NOT_IN_TABLE;
  if (PastEnd(*cursor)) return XLDR_RANGE_PAST_END;
  const bool sliced = table_[cursor->range].perLoopBytes != 0;
  memoryType = cursor->memoryType;
  bank = cursor->bank;
  page = cursor->page;
  half = cursor->half;
  endPage = sliced ? cursor->sliceEndPage : cursor->endPage;
  endHalf = sliced ? cursor->sliceEndHalf : cursor->endHalf;
  return XLDR_RANGE_DONE;
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::GetCurrentNonvolBlockPtrs(int32_t which, uint8_t& memoryType, uint8_t& bank,
                                                                uint8_t& page, uint8_t& half) const {
  const Cursor* cursor = CursorOf(which);
  if (cursor == nullptr || PastEnd(*cursor)) {
    memoryType = bank = page = half = 0;
    return cursor == nullptr ? XLDR_RANGE_NOT_IN_TABLE : XLDR_RANGE_PAST_END;
  }
  memoryType = cursor->memoryType;
  bank = cursor->bank;
  page = cursor->page;
  half = cursor->half;
  return XLDR_RANGE_DONE;
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::GetCurrentAssemblyPtr(int32_t which, uint8_t& memoryType) const {
  const Cursor* cursor = CursorOf(which);
  if (cursor == nullptr) return XLDR_RANGE_NOT_IN_TABLE;
  if (PastEnd(*cursor)) return XLDR_RANGE_PAST_END;
  memoryType = cursor->memoryType;
  return XLDR_RANGE_DONE;
}

uint16_t NONVOL_RANGE_MGR_BASE::GetNumRangesInTable() const { return initialised_ != 0 ? rangeCount_ : 0; }

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::GetRangeStartAndEndAddress(uint16_t range, uint16_t* start,
                                                                 uint16_t* end) const {
  if (initialised_ == 0 || table_ == nullptr || range >= rangeCount_) return XLDR_RANGE_NOT_IN_TABLE;
  if (start != nullptr) *start = table_[range].start;
  if (end != nullptr) *end = table_[range].end;
  return XLDR_RANGE_DONE;
}

// Counted slice by slice, exactly as the walk visits them: a slice's blocks depend on where
// it starts within its first block, so a share of the whole row would miscount.
uint32_t NONVOL_RANGE_MGR_BASE::GetNumBlocksInRange(uint16_t first, uint16_t last, uint16_t lastEnd) const {
  if (initialised_ == 0 || table_ == nullptr || rangeCount_ == 0) return 0;
  if (last >= rangeCount_) last = static_cast<uint16_t>(rangeCount_ - 1);
  uint32_t blocks = 0;
  for (uint32_t range = first; range <= last; ++range) {
    const NONVOL_RANGE_ENTRY& row = table_[range];
    if (!Visits(row)) continue;
    const uint32_t lastBlock = BlockIndex(range == last ? lastEnd : row.end);
    auto count = [&](uint32_t fromBlock, uint32_t toBlock) {
      if (toBlock > lastBlock) toBlock = lastBlock;
      if (fromBlock <= toBlock) blocks += toBlock - fromBlock + 1;
    };
    if (row.perLoopBytes == 0) {
      count(BlockIndex(row.start), BlockIndex(row.end));
      continue;
    }
    Cursor slice;
    slice.range = static_cast<uint16_t>(range);
    while (NextSlice(slice)) {
      count(BlockIndex(slice.page, slice.half), BlockIndex(slice.sliceEndPage, slice.sliceEndHalf));
    }
  }
  return blocks;
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_BASE::SetRangePtrsToNonvolBlock(const NONVOL_BLOCK_DATA* block, uint32_t& blocks) {
  if (CursorOf(0) == nullptr || block == nullptr) return XLDR_RANGE_NOT_IN_TABLE;
  const uint32_t wanted = BlockIndex(block->page, block->half);
  for (uint16_t range = 0; range < rangeCount_; ++range) {
    const NONVOL_RANGE_ENTRY& row = table_[range];
    if ((row.operations & NONVOL_RANGE_DOWNLOAD) == 0 || SkipsRow(row) || row.memoryType != block->memoryType ||
        row.bank != block->bank || wanted < BlockIndex(row.start) || wanted > BlockIndex(row.end)) {
      continue;
    }
    Cursor cursor;
    cursor.range = range;
    StartRange(cursor);
    if (row.perLoopBytes != 0) {
      // Only a block of a slice the walk sends: a block of a loop the node lacks is not
      // part of this transfer.
      bool inSlice = false;
      while (!inSlice && NextSlice(cursor)) {
        inSlice = wanted >= BlockIndex(cursor.page, cursor.half) &&
                  wanted <= BlockIndex(cursor.sliceEndPage, cursor.sliceEndHalf);
      }
      if (!inSlice) continue;
    }
    cursor.page = block->page;
    cursor.half = block->half == 1 ? 1 : 0;
    current_ = cursor;
    next_ = cursor;
    AdvanceRangePtrs(1);
    blocks = GetNumBlocksInRange(0, range, static_cast<uint16_t>(wanted * kBlockSize));
    return XLDR_RANGE_DONE;
  }
  return XLDR_RANGE_NOT_IN_TABLE;
}
