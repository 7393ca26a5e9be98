#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/qx7391/nonvol_range_mgr.h>
#include <prolarch/xldr/blocks_to_read.h>
#include <prolarch/xldr/readings.h>

// The reads of an upload's blocks: which blocks the walk of the range table visits, every read
// of each, and the runs to ask the panel for until each is taken. On a line that has shown
// damaged answers a block is taken only when two reads of it agree; blocks taken on one read
// before the line showed damage wait for a read that agrees too. The first pass asks for each
// piece of a range whole, in the order of the walk; later runs ask for the blocks still wanted.
class UploadReads {
public:
  // Plans the blocks that `ranges` visits from where it stands on. Reads of blocks made under an
  // earlier plan are kept: what the panel holds does not depend on the plan.
  void Plan(NONVOL_RANGE_MGR_QX7391 ranges);
  void LineShowedDamage();
  bool LineHasShownDamage() const { return agreement_ == Readings::Agreement::Needed; }

  enum class Verdict {
    FirstTaken,  // taken, for the first time
    Taken,       // taken again, as it was or now agreed
    Waits,       // read, to be agreed with
    Disagrees,   // differs from the one read it was taken on: the line damages answers the sum
                 // lets through; it waits for a read that agrees
    NotPlanned,  // no block of this upload
  };
  // Adds a good read of `block`; once it is taken, `block` holds the value taken.
  Verdict Read(NONVOL_BLOCK_DATA& block);
  bool Done() const { return !NextRun().has_value(); }
  // The run that begins with the first block of the walk still wanted: the blocks that follow it
  // in its piece of a range while one of every two is wanted.
  std::optional<BlocksToRead::Run> NextRun() const;
  // Puts every block of the plan that is taken into `image`.
  void Fill(NONVOL_IMAGE_QX7391& image) const;

private:
  struct Planned {
    NONVOL_BLOCK_DATA at;  // its address; no data
    uint32_t key = 0;
    uint32_t piece = 0;  // of the walk: a range, or a slice of one
  };
  bool Wanted(const Planned& planned) const;

  Readings::Agreement agreement_ = Readings::Agreement::OneRead;
  std::vector<Planned> plan_;
  std::set<uint32_t> planned_;  // by BlockKey
  std::map<uint32_t, Readings> reads_;  // by BlockKey
  std::map<uint32_t, bool> everTaken_;
};
