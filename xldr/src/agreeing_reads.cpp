#include <prolarch/xldr/agreeing_reads.h>

#include <algorithm>

AgreeingReads::Verdict AgreeingReads::Read(const NONVOL_BLOCK_DATA& block, NONVOL_IMAGE_QX7391& image) {
  const uint32_t key = BlockKey(block);
  if (read_.insert(key).second) {
    image.InsertNonVolBlockIntoBuffer(&block);
    if (!damaged_) {
      takenOnOneRead_.Add(block);
      return Verdict::Taken;
    }
    awaiting_.insert(key);
    return Verdict::AwaitsAgreement;
  }
  if (awaiting_.count(key) == 0) return Verdict::TakenBefore;
  NONVOL_BLOCK_DATA before = block;
  image.GetNonVolBlockFromBuffer(&before);
  if (std::equal(block.data, block.data + NONVOL_BLOCK_DATA::kDataSize, before.data)) {
    awaiting_.erase(key);
    return Verdict::Taken;
  }
  image.InsertNonVolBlockIntoBuffer(&block);
  return Verdict::AwaitsAgreement;
}

bool AgreeingReads::Awaits(const NONVOL_BLOCK_DATA& block) const { return awaiting_.count(BlockKey(block)) != 0; }
