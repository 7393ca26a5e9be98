// xldr's save of an upload into a real site file on a disk that fails during the save, full or
// faulty: the upload ends "Upload not saved…" and "Upload aborted.", and the file is exactly as it
// was before the upload, the node's old programming and the other node's rows included.
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/failing_disk.h>
#include <prolarch/dao/scratch_folder.h>
#include <prolarch/xldr/node_database.h>
#include <prolarch/xldr/own_strings.h>
#include <prolarch/xldr/resource_ids.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "transfer_rig.h"

namespace {

using prolarch::dao::test::DiskFault;
using prolarch::dao::test::FailingDisk;

class UploadSaveOnAFailingDisk : public ::testing::Test {
protected:
  void SetUp() override {
    // The panel holds the fixture node; the site file holds it as programmed before, changed, and
    // node 7 beside it.
    const std::string source = scratch_.File("source.mdb");
    fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", source);
    ASSERT_TRUE(WriteFixtureNode(kNode, source));
    site_ = scratch_.File("site.mdb");
    fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", site_);
    ASSERT_TRUE(WriteFixtureNode(kNode, site_));
    ASSERT_TRUE(WriteFixtureNode(7, site_));
    prolarch::dao::Database::Open(site_).Execute(
        "UPDATE [QX7391 Device Data] SET [Device Label] = 'BEFORE THE UPLOAD' WHERE [Node ID] = 5");
    const std::unique_ptr<NONVOL_IMAGE_QX7391> image = ImageFromDatabase(ReportedSystem(PanelRecord()), source);
    for (NONVOL_BLOCK_DATA block : BlocksOf(image->GetNodeSystemInfo(), kTransferKindUpload)) {
      image->GetNonVolBlockFromBuffer(&block);
      panel_.writeBlock({block.memoryType, block.bank, block.page, block.half},
                        std::span<const uint8_t, panelsim::kBlockSize>(block.data, panelsim::kBlockSize));
    }
  }

  // Uploads the panel's node into `path` through the real database manager; the disk fails as
  // `fail` arms it once the panel has been read. The log's lines.
  std::vector<uint32_t> Upload(const std::string& path, const std::function<void()>& fail) {
    TransferRig r;
    r.databasePath = path;
    r.panel = panel_;
    r.op = std::make_unique<NodeTransferOperation>(r.f.manager, kNode, r.link, r.log, database_, tables_, r.answers);
    r.Start(kTransferKindUpload);
    r.AnswerSystem(PanelRecord());
    r.ServeUpload();
    fail();
    r.f.loop.RunPending();
    disk_.Heal();
    EXPECT_TRUE(r.op->IsIdle());
    std::vector<uint32_t> ids;
    for (const auto& line : r.log.lines) ids.push_back(line.id);
    return ids;
  }

  FailingDisk disk_;
  prolarch::dao::test::ScratchFolder scratch_;
  std::string site_;
  panelsim::MemoryImage panel_ = TransferRig::SeededPanel();
  LedgerioTransferDatabase database_;
  NonvolImageDatabase tables_;
};

TEST_F(UploadSaveOnAFailingDisk, TheUploadIsNotSavedAndTheFileIsAsItWas) {
  // The writes of a save that goes through.
  const std::string whole = scratch_.File("whole.mdb");
  fs::copy_file(site_, whole);
  const std::vector<uint32_t> saved = Upload(whole, [&] { disk_.CountWritesFromNow(); });
  ASSERT_EQ(saved.back(), xldr_res::kUploadDone);
  const int64_t writes = disk_.Writes();
  ASSERT_GT(writes, 2);

  const std::vector<uint8_t> before = FileBytes(site_);
  const struct {
    const char* what;
    DiskFault fault;
    int64_t write;
  } cases[] = {
      {"full from the removal of the old rows on", DiskFault::Full, 1},
      {"full from the middle of the save on", DiskFault::Full, writes / 2},
      {"an I/O error in the middle of the save", DiskFault::IoError, writes / 2},
      {"an I/O error at the commit's last write", DiskFault::IoError, writes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint32_t> log = Upload(site_, [&] { disk_.FailFrom(c.write, c.fault); });
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], xldr_text::kUploadNotStored);
    EXPECT_EQ(log.back(), xldr_res::kUploadAborted);
    EXPECT_TRUE(FileBytes(site_) == before) << "the file changed";
  }
}

}  // namespace
