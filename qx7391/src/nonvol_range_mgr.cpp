// The range tables of this panel model: choosing the table and rows for a transfer, and
// the walk that compares two images.
#include <prolarch/qx7391/nonvol_range_mgr.h>

#include "nonvol_layout.h"
#include "nonvol_range_tables.h"

namespace {

constexpr uint32_t kDiagnosticsOnly = 0x04;
constexpr uint32_t kWholeMemory = 0x01;

}  // namespace

NONVOL_RANGE_MGR_QX7391::NONVOL_RANGE_MGR_QX7391() = default;
NONVOL_RANGE_MGR_QX7391::~NONVOL_RANGE_MGR_QX7391() = default;

void NONVOL_RANGE_MGR_QX7391::ChooseLayout(const QX7391_SYSTEM_DATA& system) {
  skipMemoryType2_ = system.qb5512Installed != 0 ? 1 : 0;
  const bool tenLoop = system.qx7391Database == 1;
  loopCount_ = tenLoop ? 10 : 4;
  table_ = tenLoop ? qx7391::kTenLoopRanges.data() : qx7391::kFourLoopRanges.data();
  rangeCount_ = static_cast<uint16_t>(tenLoop ? qx7391::kTenLoopRanges.size() : qx7391::kFourLoopRanges.size());
  entriesPerLoop_ = kEntriesPerLoop;
  loopPresent_.fill(0);
  for (uint8_t loop = 0; loop < loopCount_; ++loop) loopPresent_[loop] = system.loopStyle[loop + 1] != 0 ? 1 : 0;
}

XLDR_RANGE_ERR NONVOL_RANGE_MGR_QX7391::InitRangePtrs(const QX7391_SYSTEM_DATA& system, uint32_t kind,
                                                      uint32_t flags) {
  initialised_ = 1;
  kind_ = kind;
  flags_ = flags;
  ChooseLayout(system);

  uint16_t first = 0;
  if ((flags & kDiagnosticsOnly) != 0 && (kind & 0x30u) != 0) {
    while (first < rangeCount_ && (table_[first].operations & NONVOL_RANGE_DIAGNOSTICS) == 0) ++first;
  } else if ((flags & kWholeMemory) != 0 && (kind & 0x20u) != 0) {
    table_ = qx7391::kWholeMemoryRanges.data();
    rangeCount_ = static_cast<uint16_t>(qx7391::kWholeMemoryRanges.size());
  }
  // Whatever the table, a panel without memory type 2 is never asked for it: the whole-
  // memory table starts with that space.
  while (first < rangeCount_ && SkipsRow(table_[first])) ++first;

  XLDR_RANGE_ERR result = StartWalkAt(current_, first);
  next_ = current_;
  if (result == XLDR_RANGE_PAST_END) return result;
  AdvanceRangePtrs(1);
  return XLDR_RANGE_NEW_RANGE;
}

bool NONVOL_RANGE_MGR_QX7391::ReportCompareRow(uint32_t* offset, uint32_t* endOffset, uint8_t* memoryType,
                                               uint8_t* bank, uint16_t* start) const {
  const bool found = table_ != nullptr && compareRange_ >= 0 && compareRange_ < rangeCount_;
  const NONVOL_RANGE_ENTRY* row = found ? &table_[compareRange_] : nullptr;
  const uint32_t space = found ? *qx7391::SpaceOffset(row->memoryType, row->bank) : 0;
  if (offset != nullptr) *offset = found ? space + row->start : 0;
  if (endOffset != nullptr) *endOffset = found ? space + row->end : 0;
  if (memoryType != nullptr) *memoryType = found ? row->memoryType : 0xFF;
  if (bank != nullptr) *bank = found ? row->bank : 0xFF;
  if (start != nullptr) *start = found ? row->start : 0xFFFF;
  return found;
}

bool NONVOL_RANGE_MGR_QX7391::InitRangeTableForImageCompare(const QX7391_SYSTEM_DATA* system, uint32_t* offset,
                                                            uint32_t* endOffset, uint8_t* memoryType, uint8_t* bank,
                                                            uint16_t* start) {
  if (system == nullptr) {
    table_ = nullptr;
    return ReportCompareRow(offset, endOffset, memoryType, bank, start);
  }
  ChooseLayout(*system);
  const qx7391::NonvolLayout& layout = system->qx7391Database == 1 ? qx7391::kTenLoopLayout : qx7391::kFourLoopLayout;
  compareMasks_ = {layout.zoneFlags.address,      layout.detectorFlags1.address, layout.moduleFlags1.address,
                   layout.detectorFlags2.address, layout.moduleFlags2.address,   layout.annunPointFlags.address};
  compareRange_ = -1;
  return GetNextRangeOffsetsForImageCompare(offset, endOffset, memoryType, bank, start);
}

bool NONVOL_RANGE_MGR_QX7391::GetNextRangeOffsetsForImageCompare(uint32_t* offset, uint32_t* endOffset,
                                                                 uint8_t* memoryType, uint8_t* bank,
                                                                 uint16_t* start) {
  if (table_ != nullptr && compareRange_ < rangeCount_) {
    do {
      ++compareRange_;
    } while (compareRange_ < rangeCount_ &&
             ((table_[compareRange_].operations & NONVOL_RANGE_UPLOAD) == 0 || SkipsRow(table_[compareRange_])));
  }
  return ReportCompareRow(offset, endOffset, memoryType, bank, start);
}

void NONVOL_RANGE_MGR_QX7391::MaskDiagnosticImageCompareByte(uint8_t* a, uint8_t* b) const {
  if (table_ == nullptr || compareRange_ < 0 || compareRange_ >= rangeCount_) return;
  // Of the flag rows, only these bits take part in the comparison; the rows are known by
  // their first addresses.
  constexpr uint8_t kMasks[] = {0xA4, 0xFC, 0xAC, 0xC0, 0xC0, 0x20};
  const uint16_t rowStart = table_[compareRange_].start;
  for (size_t i = 0; i < compareMasks_.size(); ++i) {
    if (rowStart != compareMasks_[i]) continue;
    if (a != nullptr) *a &= kMasks[i];
    if (b != nullptr) *b &= kMasks[i];
    return;
  }
}
