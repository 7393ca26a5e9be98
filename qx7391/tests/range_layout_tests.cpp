// Every row of both range tables against the image layout: a row is one table of the
// layout (with its entry count and size, sliced by loop where entries are per point) or one
// fixed area, and everything the loaders fill is sent by a download.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "nonvol_layout.h"
#include "nonvol_range_tables.h"

namespace {

using qx7391::ImageArea;
using qx7391::ImageTable;
using qx7391::NonvolLayout;

struct LayoutItem {
  std::string name;
  uint8_t memoryType, bank;
  uint32_t first, last;
  uint8_t perLoopBytes;  // entry size of a per-point table, else 0
  bool downloaded;       // a download writes it; diagnostics are only read
};

std::vector<LayoutItem> ItemsOf(const NonvolLayout& layout, bool tenLoop) {
  std::vector<LayoutItem> items;
  auto table = [&](const char* name, const ImageTable& t, bool perPoint) {
    items.push_back({name, t.memoryType, t.bank, t.address, t.Last(), perPoint ? t.entrySize : uint8_t{0}, true});
  };
  auto area = [&](const char* name, const ImageArea& a, bool downloaded = true) {
    items.push_back({name, a.memoryType, a.bank, a.first, a.last, 0, downloaded});
  };
  table("zone CBE", layout.zoneCbe, false);
  table("detector CBE", layout.detectorCbe, true);
  table("module CBE", layout.moduleCbe, true);
  table("zone flags", layout.zoneFlags, false);
  table("detector flags 1", layout.detectorFlags1, true);
  table("module flags 1", layout.moduleFlags1, true);
  table("detector flags 2", layout.detectorFlags2, true);
  table("module flags 2", layout.moduleFlags2, true);
  table("zone type ids", layout.zoneTypeIds, false);
  table("detector type ids", layout.detectorTypeIds, true);
  table("module type ids", layout.moduleTypeIds, true);
  table("annunciator point flags", layout.annunPointFlags, false);
  table("annunciator point type ids", layout.annunPointTypeIds, false);
  table("zone annunciator maps", layout.zoneAnnunMaps, false);
  table("detector annunciator maps", layout.detectorAnnunMaps, true);
  table("module annunciator maps", layout.moduleAnnunMaps, true);
  table("zone labels", layout.zoneLabels, false);
  table("detector labels", layout.detectorLabels, true);
  table("module labels", layout.moduleLabels, true);
  table("annunciator labels", layout.annunciatorLabels, false);
  table("zone first zones", layout.zoneFirstZones, false);
  table("detector first zones", layout.detectorFirstZones, true);
  table("module first zones", layout.moduleFirstZones, true);
  area("markers and counts", qx7391::kMarkersAndCounts);
  area("QB marker", qx7391::kMarkerTail);
  area("QB diagnostics", qx7391::kQbDiagnostics, false);
  area("QB pattern 0xB1", qx7391::kQbPatternB1);
  area("QB pattern 0x5B", qx7391::kQbPattern5B);
  area("CCBE area", qx7391::kCcbeArea);
  area("system block head", qx7391::kSystemBlockA);
  area("system block battery and job", qx7391::kSystemBlockB);
  area("system block options", qx7391::kSystemBlockC);
  area("CPU diagnostics", qx7391::kCpuDiagnostics, false);
  area("CPU patterns", qx7391::kCpuPatterns);
  area("panel kind", {3, 0, layout.panelKindMarker, layout.panelKindMarker});
  if (tenLoop) area("ten-loop kind bytes", qx7391::kTenLoopKindBytes);
  area("end marker", qx7391::kMarkerEnd);
  area("diagnostics board", qx7391::kBoardDiagnostics, false);
  return items;
}

void CheckTable(std::span<const NONVOL_RANGE_ENTRY> rows, const NonvolLayout& layout, bool tenLoop) {
  const std::vector<LayoutItem> items = ItemsOf(layout, tenLoop);
  ASSERT_EQ(rows.size(), items.size()) << "one row for every table and area";
  std::vector<int> rowsOfItem(items.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const NONVOL_RANGE_ENTRY& row = rows[r];
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_LE(row.start, row.end);
    int matches = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const LayoutItem& item = items[i];
      if (item.memoryType != row.memoryType || item.bank != row.bank || item.first != row.start) continue;
      ++matches;
      ++rowsOfItem[i];
      SCOPED_TRACE(item.name);
      EXPECT_EQ(row.end, item.last);
      EXPECT_EQ(row.perLoopBytes, item.perLoopBytes);
      if (row.perLoopBytes != 0) {
        // Slices of 99 entries per loop fill the row exactly.
        EXPECT_EQ(row.end - row.start + 1u, layout.loops * 99u * row.perLoopBytes);
      }
      EXPECT_EQ((row.operations & NONVOL_RANGE_DOWNLOAD) != 0, item.downloaded);
    }
    EXPECT_EQ(matches, 1);
  }
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(rowsOfItem[i], 1) << items[i].name;
}

TEST(RangeTablesAgainstLayout, TenLoop) { CheckTable(qx7391::kTenLoopRanges, qx7391::kTenLoopLayout, true); }

TEST(RangeTablesAgainstLayout, FourLoop) { CheckTable(qx7391::kFourLoopRanges, qx7391::kFourLoopLayout, false); }

TEST(RangeTablesAgainstLayout, TablesOfALayoutDoNotOverlap) {
  for (bool tenLoop : {true, false}) {
    const std::vector<LayoutItem> items = ItemsOf(tenLoop ? qx7391::kTenLoopLayout : qx7391::kFourLoopLayout, tenLoop);
    for (size_t a = 0; a < items.size(); ++a) {
      EXPECT_LE(items[a].last, 0xFFFFu) << items[a].name;
      for (size_t b = a + 1; b < items.size(); ++b) {
        bool sameSpace = items[a].memoryType == items[b].memoryType &&
                         (items[a].memoryType == 2 || items[a].bank == items[b].bank);
        bool overlap = items[a].first <= items[b].last && items[b].first <= items[a].last;
        EXPECT_FALSE(sameSpace && overlap) << items[a].name << " and " << items[b].name;
      }
    }
  }
}

TEST(RangeTablesAgainstLayout, FirstAndLastRowsFrameTheDownload) {
  for (std::span<const NONVOL_RANGE_ENTRY> rows :
       {std::span<const NONVOL_RANGE_ENTRY>(qx7391::kTenLoopRanges), std::span<const NONVOL_RANGE_ENTRY>(qx7391::kFourLoopRanges)}) {
    EXPECT_EQ(rows.front().start, 0x7B00);
    EXPECT_EQ(rows.front().end, 0x7B1D);
    EXPECT_EQ(rows.back().start, 0x7B80);
    EXPECT_EQ(rows.back().operations, NONVOL_RANGE_UPLOAD | NONVOL_RANGE_DOWNLOAD | NONVOL_RANGE_DIAGNOSTICS);
  }
}

}  // namespace
