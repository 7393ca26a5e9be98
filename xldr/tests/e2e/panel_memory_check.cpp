#include "panel_memory_check.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <prolarch/qx7391/nonvol_range_mgr.h>
#include <prolarch/xldr/resource_ids.h>

std::vector<NONVOL_BLOCK_DATA> BlocksOf(const QX7391_SYSTEM_DATA& system, uint32_t kind, uint32_t flags) {
  NONVOL_RANGE_MGR_QX7391 ranges;
  std::vector<NONVOL_BLOCK_DATA> blocks;
  if (ranges.InitRangePtrs(system, kind, flags) != XLDR_RANGE_NEW_RANGE) return blocks;
  do {
    NONVOL_BLOCK_DATA block;
    ranges.GetCurrentNonvolBlockPtrs(0, block.memoryType, block.bank, block.page, block.half);
    blocks.push_back(block);
  } while (ranges.AdvanceRangePtrs(0) != XLDR_RANGE_PAST_END);
  return blocks;
}

std::string DownloadDifference(const panelsim::MemoryImage& memory, const NONVOL_IMAGE_QX7391& image,
                               bool complete) {
  for (NONVOL_BLOCK_DATA block : BlocksOf(image.GetNodeSystemInfo(), kTransferKindDownload)) {
    std::array<uint8_t, panelsim::kBlockSize> held{};
    memory.readBlock({block.memoryType, block.bank, block.page, block.half}, held);
    image.GetNonVolBlockFromBuffer(&block);
    const uint16_t address = static_cast<uint16_t>(block.page * 256 + block.half * 128);
    for (uint32_t i = 0; i < NONVOL_BLOCK_DATA::kDataSize; ++i) {
      const uint16_t at = static_cast<uint16_t>(address + i);
      const bool marker = (block.memoryType == 2 && (at == 0x010C || at == 0x0180)) ||
                          (block.memoryType == 3 && block.bank == 0 && (at == 0x7B1D || at == 0x7B80));
      const uint8_t expected = marker && complete ? 0xEF : block.data[i];
      if (held[i] != expected) {
        char text[96];
        std::snprintf(text, sizeof text, "type %d bank %d address %04X: panel %02X, image %02X", block.memoryType,
                      block.bank, at, held[i], expected);
        return text;
      }
    }
  }
  return "";
}

std::string UploadDifference(const panelsim::MemoryImage& memory, const NONVOL_IMAGE_QX7391& image) {
  for (NONVOL_BLOCK_DATA block : BlocksOf(image.GetPanelSystemInfo(), kTransferKindUpload)) {
    std::array<uint8_t, panelsim::kBlockSize> held{};
    memory.readBlock({block.memoryType, block.bank, block.page, block.half}, held);
    image.GetNonVolBlockFromBuffer(&block);
    if (!std::equal(held.begin(), held.end(), block.data)) {
      char text[64];
      std::snprintf(text, sizeof text, "type %d bank %d page %02X half %d", block.memoryType, block.bank, block.page,
                    block.half);
      return text;
    }
  }
  return "";
}
