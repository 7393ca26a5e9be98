#pragma once
#include <array>
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/qx7391/nonvol_block_data.h>
#include <prolarch/qx7391_system_data.h>

// Results of the range walk.
enum XLDR_RANGE_ERR : int32_t {
  XLDR_RANGE_DONE = 0,          // a getter answered
  XLDR_RANGE_SAME_RANGE = 1,    // moved to the next block of the same range
  XLDR_RANGE_NEW_RANGE = 2,     // positioned at the start of a new range or slice
  XLDR_RANGE_PAST_END = 3,      // nothing more to transfer
  XLDR_RANGE_NOT_IN_TABLE = 4   // block or range not in the table, or the walk not initialised
};

// Operations a range takes part in.
enum NONVOL_RANGE_OPERATION : uint32_t {
  NONVOL_RANGE_UPLOAD = 1,
  NONVOL_RANGE_DOWNLOAD = 2,
  NONVOL_RANGE_DIAGNOSTICS = 4
};

// One row of a range table: an inclusive span of panel addresses in one memory space. A
// row with per-loop bytes holds 99 entries of that many bytes per loop, loop 1 first, and
// only the slices of the loops the node has are transferred.
struct NONVOL_RANGE_ENTRY {
  uint32_t operations;  // NONVOL_RANGE_OPERATION bits
  uint8_t memoryType;
  uint8_t bank;
  uint16_t start;
  uint16_t end;
  uint8_t perLoopBytes;
};

// Walks a range table 128-byte block by block with two cursors: 0 the current block, 1 the
// block after it. Every call made before the walk is initialised answers
// XLDR_RANGE_NOT_IN_TABLE (or 0, false) and reads no table.
class PROLARCH_EXPORT NONVOL_RANGE_MGR_BASE {
public:
  NONVOL_RANGE_MGR_BASE(const NONVOL_RANGE_MGR_BASE&) = default;
  NONVOL_RANGE_MGR_BASE& operator=(const NONVOL_RANGE_MGR_BASE&) = default;

  // Moves cursor 0 (`cursor` 0) or cursor 1 (not 0) one block on.
  XLDR_RANGE_ERR AdvanceRangePtrs(int32_t cursor);
  // True when the block's address is cursor 0's.
  bool IsCurrentNonvolBlock(const NONVOL_BLOCK_DATA* block) const;
  // The cursor's block and the last block of its range (or slice): the body of a memory-
  // block request. Past the end the outputs are left as they were.
  XLDR_RANGE_ERR GetCurrentRangePtrs(int32_t cursor, uint8_t& memoryType, uint8_t& bank, uint8_t& page,
                                     uint8_t& half, uint8_t& endPage, uint8_t& endHalf) const;
  // The cursor's block; past the end (or before the walk) all four are 0.
  XLDR_RANGE_ERR GetCurrentNonvolBlockPtrs(int32_t cursor, uint8_t& memoryType, uint8_t& bank, uint8_t& page,
                                           uint8_t& half) const;
  // The cursor's memory type; left as it was past the end.
  XLDR_RANGE_ERR GetCurrentAssemblyPtr(int32_t cursor, uint8_t& memoryType) const;

  uint16_t GetNumRangesInTable() const;
  // The blocks that the transfer visits in rows first..last, the last one only up to the
  // block that holds `lastEnd`.
  uint32_t GetNumBlocksInRange(uint16_t first, uint16_t last, uint16_t lastEnd) const;
  // Puts both cursors back on a block the panel asks for again, and gives in `blocks` the
  // number of blocks up to and including it. XLDR_RANGE_NOT_IN_TABLE when no download row
  // visited by this walk holds it.
  XLDR_RANGE_ERR SetRangePtrsToNonvolBlock(const NONVOL_BLOCK_DATA* block, uint32_t& blocks);
  // A row's first and last address; a null pointer is skipped.
  XLDR_RANGE_ERR GetRangeStartAndEndAddress(uint16_t range, uint16_t* start, uint16_t* end) const;

protected:
  NONVOL_RANGE_MGR_BASE() = default;
  ~NONVOL_RANGE_MGR_BASE() = default;

  static constexpr uint8_t kMaxLoops = 10;
  static constexpr uint16_t kEntriesPerLoop = 99;

  struct Cursor {
    uint16_t range = 0;
    uint8_t loop = 0;  // where the search for the range's next slice starts
    uint8_t memoryType = 0;
    uint8_t bank = 0;
    uint8_t page = 0;
    uint8_t half = 0;
    uint8_t endPage = 0;  // the range's last block
    uint8_t endHalf = 0;
    uint8_t sliceEndPage = 0;  // the slice's last block, for a row with per-loop bytes
    uint8_t sliceEndHalf = 0;
  };

  // The operation bit that the transfer kind and flags visit (0 for a kind of no transfer).
  uint32_t OperationMask() const;
  bool Visits(const NONVOL_RANGE_ENTRY& row) const;
  bool SkipsRow(const NONVOL_RANGE_ENTRY& row) const;
  // Positions the cursor on row `range` as the first of the walk, whatever the kind visits.
  XLDR_RANGE_ERR StartWalkAt(Cursor& cursor, uint16_t range) const;
  // From the cursor's row on, the first block of the next row or slice the walk visits.
  XLDR_RANGE_ERR SeekVisitedRange(Cursor& cursor) const;
  void StartRange(Cursor& cursor) const;
  bool NextSlice(Cursor& cursor) const;
  Cursor* CursorOf(int32_t cursor);
  const Cursor* CursorOf(int32_t cursor) const;
  bool PastEnd(const Cursor& cursor) const { return cursor.range >= rangeCount_; }

  int32_t initialised_ = 0;
  uint32_t kind_ = 0;
  uint32_t flags_ = 0;
  std::array<uint8_t, kMaxLoops> loopPresent_{};
  const NONVOL_RANGE_ENTRY* table_ = nullptr;
  uint16_t rangeCount_ = 0;
  uint8_t loopCount_ = 0;
  uint16_t entriesPerLoop_ = kEntriesPerLoop;
  int32_t skipMemoryType2_ = 0;  // a QB 5512 is installed: memory type 2 is left out
  Cursor current_;
  Cursor next_;
};

// The walk over the range tables of this panel model, and the walk that compares two images.
class PROLARCH_EXPORT NONVOL_RANGE_MGR_QX7391 : public NONVOL_RANGE_MGR_BASE {
public:
  NONVOL_RANGE_MGR_QX7391();
  NONVOL_RANGE_MGR_QX7391(const NONVOL_RANGE_MGR_QX7391&) = default;
  NONVOL_RANGE_MGR_QX7391& operator=(const NONVOL_RANGE_MGR_QX7391&) = default;
  ~NONVOL_RANGE_MGR_QX7391();

  // Chooses the table and the rows for `system` (the panel's record on an upload, the
  // node record built for a download), the transfer kind and the request flags, and puts
  // cursor 0 on the first block and cursor 1 on the one after it. XLDR_RANGE_NEW_RANGE, or
  // XLDR_RANGE_PAST_END when there is nothing to transfer.
  XLDR_RANGE_ERR InitRangePtrs(const QX7391_SYSTEM_DATA& system, uint32_t kind, uint32_t flags);

  // The comparison walk over the upload rows of the layout table: image offsets of the
  // row's first and last byte, its memory type, bank and first address. False past the
  // last row, with type and bank 0xFF and the address 0xFFFF.
  bool InitRangeTableForImageCompare(const QX7391_SYSTEM_DATA* system, uint32_t* offset, uint32_t* endOffset,
                                     uint8_t* memoryType, uint8_t* bank, uint16_t* start);
  bool GetNextRangeOffsetsForImageCompare(uint32_t* offset, uint32_t* endOffset, uint8_t* memoryType, uint8_t* bank,
                                          uint16_t* start);
  // Masks two bytes of the current comparison row down to the bits the panel does not
  // change by itself (the flag bytes); bytes of other rows are left as they are.
  void MaskDiagnosticImageCompareByte(uint8_t* a, uint8_t* b) const;

private:
  void ChooseLayout(const QX7391_SYSTEM_DATA& system);
  bool ReportCompareRow(uint32_t* offset, uint32_t* endOffset, uint8_t* memoryType, uint8_t* bank,
                        uint16_t* start) const;

  int32_t compareRange_ = 0;
  std::array<uint16_t, 6> compareMasks_{};
};
