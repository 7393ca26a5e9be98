#pragma once
#include <cstdint>
#include <set>

#include <prolarch/qx7391/nonvol_block_data.h>
#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/xldr/blocks_to_read.h>

// The reads of an upload's blocks. An 8-bit sum passes two bit errors that cancel in it: on a
// line that has shown damaged answers a block is taken only when two reads of it agree. A
// block read before the line showed damage was taken on its one read, and is to be confirmed
// by a read that agrees before the upload is saved.
class AgreeingReads {
public:
  void LineShowedDamage() { damaged_ = true; }

  enum class Verdict {
    Taken,            // the block is in the image as the panel holds it
    AwaitsAgreement,  // in the image, to be read again
    TakenBefore,      // read again after it was taken: the image keeps it
  };
  // Judges a read of `block` against the image, which holds the read before it, and puts it
  // into the image when it is the block's first read or differs from the read before.
  Verdict Read(const NONVOL_BLOCK_DATA& block, NONVOL_IMAGE_QX7391& image);
  bool Awaiting() const { return !awaiting_.empty(); }
  bool Awaits(const NONVOL_BLOCK_DATA& block) const;
  // The blocks taken on one read that a line which has since shown damage leaves unconfirmed.
  BlocksToRead Unconfirmed() const { return damaged_ ? takenOnOneRead_ : BlocksToRead{}; }

private:
  bool damaged_ = false;
  BlocksToRead takenOnOneRead_;
  std::set<uint32_t> read_;      // by BlockKey
  std::set<uint32_t> awaiting_;  // read, not yet agreed
};
