#include <prolarch/xldr/upload_reads.h>

#include <algorithm>
#include <utility>

void UploadReads::Plan(NONVOL_RANGE_MGR_QX7391 ranges) {
  plan_.clear();
  planned_.clear();
  uint32_t piece = 0;
  for (XLDR_RANGE_ERR step = XLDR_RANGE_NEW_RANGE;; step = ranges.AdvanceRangePtrs(0)) {
    if (step == XLDR_RANGE_NEW_RANGE) {
      ++piece;
    } else if (step != XLDR_RANGE_SAME_RANGE) {
      return;
    }
    NONVOL_BLOCK_DATA block;
    if (ranges.GetCurrentNonvolBlockPtrs(0, block.memoryType, block.bank, block.page, block.half) != XLDR_RANGE_DONE) {
      return;
    }
    // A block two pieces share is read once, with the first.
    if (planned_.insert(BlockKey(block)).second) plan_.push_back({block, BlockKey(block), piece});
  }
}

void UploadReads::LineShowedDamage() {
  agreement_ = Readings::Agreement::Needed;
  for (auto& [key, reads] : reads_) reads.Unconfirm();
}

bool UploadReads::Wanted(const Planned& planned) const {
  const auto reads = reads_.find(planned.key);
  return reads == reads_.end() || !reads->second.Taken();
}

UploadReads::Verdict UploadReads::Read(NONVOL_BLOCK_DATA& block) {
  const uint32_t key = BlockKey(block);
  if (planned_.count(key) == 0) return Verdict::NotPlanned;
  Readings& reads = reads_[key];
  const bool takenBefore = reads.Taken();
  if (!reads.Add(std::span<const uint8_t>(block.data, NONVOL_BLOCK_DATA::kDataSize), agreement_)) {
    return takenBefore ? Verdict::Disagrees : Verdict::Waits;
  }
  std::ranges::copy(reads.Value(), block.data);
  bool& taken = everTaken_[key];
  return std::exchange(taken, true) ? Verdict::Taken : Verdict::FirstTaken;
}

std::optional<BlocksToRead::Run> UploadReads::NextRun() const {
  const auto first = std::find_if(plan_.begin(), plan_.end(), [&](const Planned& planned) { return Wanted(planned); });
  if (first == plan_.end()) return std::nullopt;
  auto last = first;
  for (auto next = std::next(first); next != plan_.end() && next->piece == first->piece &&
                                     next->key == std::prev(next)->key + 1 &&
                                     static_cast<size_t>(next - last) <= kBlocksBridged + 1;
       ++next) {
    if (Wanted(*next)) last = next;
  }
  return BlocksToRead::Run{first->at.memoryType, first->at.bank, first->at.page,
                           first->at.half,       last->at.page,  last->at.half};
}

void UploadReads::Fill(NONVOL_IMAGE_QX7391& image) const {
  for (const Planned& planned : plan_) {
    const auto reads = reads_.find(planned.key);
    if (reads == reads_.end() || !reads->second.Taken()) continue;
    NONVOL_BLOCK_DATA block = planned.at;
    std::ranges::copy(reads->second.Value(), block.data);
    image.InsertNonVolBlockIntoBuffer(&block);
  }
}
