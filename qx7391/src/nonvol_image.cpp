#include <prolarch/qx7391/nonvol_image.h>

#include <prolarch/utility/entry_points.h>

#include <cstring>
#include <optional>

#include "ccbe_area_builder.h"
#include "image_bytes.h"
#include "nonvol_layout.h"

using qx7391::ImageBytes;
using qx7391::ImageTable;

namespace {

constexpr uint8_t kEmptyForwardCbe[qx7391::kCbeSize] = {0x00, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9,
                                                        0xF9, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9, 0xF9};

// The incomplete-download markers, and the value the panel leaves in the last two once the
// download has finished.
constexpr uint8_t kUnfinishedFirst = 0xEE;
constexpr uint8_t kUnfinishedLast = 0xFE;
constexpr uint8_t kFinished = 0xEF;
constexpr uint16_t kCcbeCountAndSumEnd = 0x010C;
constexpr uint16_t kSystemBlockEnd = 0x7B1D;
constexpr uint16_t kCcbeChecksum = 0x0109;

void FillTable(const ImageBytes& bytes, const ImageTable& table, uint8_t value) {
  bytes.Fill(table.memoryType, table.bank, table.address, table.Last() - table.address + 1u, value);
}

void FillEmptyCbe(const ImageBytes& bytes, const ImageTable& table) {
  for (uint32_t entry = 0; entry < table.entries; ++entry) {
    bytes.Copy(table.memoryType, table.bank, static_cast<uint16_t>(table.Offset(entry)), kEmptyForwardCbe,
               sizeof kEmptyForwardCbe);
  }
}

// The block's place in the image; none for a memory type the image has no space for.
std::optional<uint32_t> BlockOffset(const NONVOL_BLOCK_DATA& block) {
  auto address = static_cast<uint16_t>(block.page * 256u + (block.half == 1 ? 128u : 0u));
  return qx7391::ImageOffset(block.memoryType, block.bank, address, NONVOL_BLOCK_DATA::kDataSize);
}

}  // namespace

NONVOL_IMAGE_BASE::~NONVOL_IMAGE_BASE() = default;

NONVOL_IMAGE_QX7391::NONVOL_IMAGE_QX7391() = default;

NONVOL_IMAGE_QX7391::NONVOL_IMAGE_QX7391(const NONVOL_IMAGE_QX7391& other)
    : NONVOL_IMAGE_BASE(other),
      nodeType_(other.nodeType_),
      node_(other.node_),
      image_(other.image_),
      panelSystem_(other.panelSystem_),
      databaseSystem_(other.databaseSystem_),
      nodeSystem_(other.nodeSystem_),
      ccbeBuilder_(other.ccbeBuilder_ ? std::make_unique<CCBE_AREA_BUILDER>(*other.ccbeBuilder_) : nullptr) {
  std::memcpy(archivePath_, other.archivePath_, sizeof archivePath_);
}

NONVOL_IMAGE_QX7391& NONVOL_IMAGE_QX7391::operator=(const NONVOL_IMAGE_QX7391& other) {
  if (this == &other) return *this;
  NONVOL_IMAGE_BASE::operator=(other);
  nodeType_ = other.nodeType_;
  node_ = other.node_;
  image_ = other.image_;
  panelSystem_ = other.panelSystem_;
  databaseSystem_ = other.databaseSystem_;
  nodeSystem_ = other.nodeSystem_;
  ccbeBuilder_ = other.ccbeBuilder_ ? std::make_unique<CCBE_AREA_BUILDER>(*other.ccbeBuilder_) : nullptr;
  std::memcpy(archivePath_, other.archivePath_, sizeof archivePath_);
  return *this;
}

NONVOL_IMAGE_QX7391::~NONVOL_IMAGE_QX7391() = default;

void NONVOL_IMAGE_QX7391::InitNonvolImage(unsigned char node, KELVA_NODE type) {
  node_ = node;
  nodeType_ = type;
  panelSystem_.networkId = 0;
  panelSystem_.node = 0;
  ccbeBuilder_.reset();
  image_.fill(0);

  const ImageBytes bytes(image_);
  const qx7391::NonvolLayout& layout = qx7391::NonvolLayoutOf(type);
  bytes.Fill(3, 0, 0x7C07, qx7391::kJobNameSize, ' ');
  for (const ImageTable* labels :
       {&layout.zoneLabels, &layout.detectorLabels, &layout.moduleLabels, &layout.annunciatorLabels}) {
    FillTable(bytes, *labels, ' ');
  }
  for (const ImageTable* cbe : {&layout.zoneCbe, &layout.detectorCbe, &layout.moduleCbe}) FillEmptyCbe(bytes, *cbe);
}

XLDR_ERR NONVOL_IMAGE_QX7391::InsertNonVolBlockIntoBuffer(const NONVOL_BLOCK_DATA* block) {
  if (block == nullptr) return XLDR_FAILURE;
  std::optional<uint32_t> offset = BlockOffset(*block);
  if (!offset) return XLDR_FAILURE;
  std::memcpy(image_.data() + *offset, block->data, NONVOL_BLOCK_DATA::kDataSize);
  return XLDR_SUCCESS;
}

XLDR_ERR NONVOL_IMAGE_QX7391::GetNonVolBlockFromBuffer(NONVOL_BLOCK_DATA* block) const {
  if (block == nullptr) return XLDR_FAILURE;
  std::optional<uint32_t> offset = BlockOffset(*block);
  if (!offset) return XLDR_FAILURE;
  std::memcpy(block->data, image_.data() + *offset, NONVOL_BLOCK_DATA::kDataSize);
  return XLDR_SUCCESS;
}

void NONVOL_IMAGE_QX7391::StoreSystemInfoFromNode(const QX7391_SYSTEM_DATA* system) {
  if (system == nullptr) return;
  panelSystem_ = *system;
  panelSystem_.jobName[sizeof panelSystem_.jobName - 1] = '\0';
  StripTrailingSpaces(panelSystem_.jobName);
}

int32_t NONVOL_IMAGE_QX7391::VerifyCcbeChecksum() const {
  if (panelSystem_.improvedDiagnosticsPresent == 0 || panelSystem_.qb5512Installed != 0) return 1;
  const auto& area = qx7391::kCcbeArea;
  const uint8_t* bytes = image_.data() + *qx7391::SpaceOffset(area.memoryType, area.bank);
  uint8_t sum = 0;
  for (uint32_t address = area.first; address < area.first + 0x8100u; ++address) sum += bytes[address];
  return sum == bytes[kCcbeChecksum] ? 1 : 0;
}

void NONVOL_IMAGE_QX7391::InsertIncompleteDnloadFlagBytesIntoImage() {
  const ImageBytes bytes(image_);
  bytes.Put(2, 1, kCcbeCountAndSumEnd, kUnfinishedFirst);
  bytes.Put(3, 0, kSystemBlockEnd, kUnfinishedFirst);
  bytes.Put(2, 1, qx7391::kMarkerTail.first, kUnfinishedLast);
  bytes.Put(3, 0, qx7391::kMarkerEnd.first, kUnfinishedLast);
}

std::array<NONVOL_BLOCK_DATA, 2> NONVOL_IMAGE_QX7391::IncompleteDnloadFlagBlocks() {
  const auto blockOf = [](uint16_t address) {
    NONVOL_BLOCK_DATA block;
    block.memoryType = 3;
    block.bank = 0;
    block.page = static_cast<uint8_t>(address >> 8);
    block.half = (address & 0x80) != 0 ? 1 : 0;
    return block;
  };
  return {blockOf(kSystemBlockEnd), blockOf(qx7391::kMarkerEnd.first)};
}

int32_t NONVOL_IMAGE_QX7391::VerifyIncompleteDnloadFlagBytes() const {
  const uint8_t* space = image_.data() + *qx7391::SpaceOffset(3, 0);
  return space[kSystemBlockEnd] == kFinished && space[qx7391::kMarkerEnd.first] == kFinished ? 1 : 0;
}
