// An upload's save stores the node whole or not at all. A forked child saves an uploaded image
// the way the upload program does (one node save around the removal of the old rows and every
// saver), stops after a named step and is killed there with SIGKILL; the node is then exactly
// the one before the upload, or, once the save has ended, exactly the uploaded one. A disk that
// fails after a step, full or faulty, leaves the node as it was, and the save says so.
#include <gtest/gtest.h>

#include <prolarch/dao/failing_disk.h>
#include <prolarch/dao/kill_at_step.h>
#include <prolarch/dao/refused_writes.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>
#include <prolarch/ledgerio/node_save.h>
#include <prolarch/ledgerio/node_tables.h>
#include <prolarch/qx7391/nonvol_image.h>

#include <functional>
#include <string>
#include <vector>

#include "image_io_fixture.h"

namespace {

constexpr uint8_t kNode = 3;
const char* const kNodeTables[] = {"QX7391 System Data", "QX7391 Loop Data", "QX7391 Device Data",
                                   "QX7391 Annunciators", "QX7391 Annunciator Points"};

using StepHook = std::function<void(const std::string& step)>;

// A step of each kind of the save, in their order, and its end.
const char* const kSteps[] = {"begin",   "removed",      "system",   "detectors 1", "modules 10", "zones 1",
                              "zones 0", "annunciators", "points 1", "points 16",   "points 32",  "end"};

// The save of the upload program, step by step: the node save opened on the bound file, the
// old rows removed, then every saver in the order of the transfer, and the save ended.
LEDGERIO_MGR_ERR SaveUpload(NONVOL_IMAGE_QX7391& image, const QX7391_SYSTEM_DATA& panel, const std::string& path,
                            const StepHook& step) {
  const char* file = path.c_str();
  BindDatabaseToLedgerioMgr(file, DATABASE_TYPE_UPLOAD_DOWNLOAD);
  if (BeginNodeSave(file) != LEDGERIO_MGR_SUCCESS) return LEDGERIO_MGR_DATABASE_ERROR;
  step("begin");
  RemoveQX7391DatabaseNodeEntries(kNode, false);
  step("removed");
  image.SaveSystemAndMiscInfoToMdb(file);
  step("system");
  for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
    for (unsigned char loop = 1; loop <= 10; ++loop) {
      if (panel.loopStyle[loop] == 0) continue;
      image.SaveDeviceInfoToMdb(kind, loop, file);
      step((kind == DEVICE_DETECTOR ? "detectors " : "modules ") + std::to_string(loop));
    }
  }
  image.SaveZoneInfoToMdb(1, file);
  step("zones 1");
  image.SaveZoneInfoToMdb(0, file);
  step("zones 0");
  image.SaveAnnunciatorInfoToMdb(file);
  step("annunciators");
  for (unsigned char annunciator = 1; annunciator <= 32; ++annunciator) {
    image.SaveAnnunPointInfoToMdb(annunciator, file);
    step("points " + std::to_string(annunciator));
  }
  const LEDGERIO_MGR_ERR ended = EndNodeSave(true);
  step("end");
  return ended;
}

class UploadSaveCrash : public ImageIoTest {
protected:
  void SetUp() override {
    ImageIoTest::SetUp();
    // The save stamps the system row with the time; one time for every save.
    std::tm fixed{};
    fixed.tm_year = 125;
    fixed.tm_mon = 4;
    fixed.tm_mday = 1;
    fixed.tm_hour = 12;
    SetLedgerioLocalTimeForTesting(&fixed);
    // The panel holds the ten-loop fixture node; the database holds that node changed, under
    // its own site, as programmed before the upload.
    const std::string source = FixtureDatabase("source.mdb");
    NodeFixture fixture = TenLoopNode();
    CustomiseFixture(fixture);
    panel_ = fixture.system;
    panel_.networkId = 0;
    image_ = &NewImage(kNode, KELVA_NODE_QX7391, panel_);
    const char* from = source.c_str();
    ASSERT_EQ(image_->LoadSystemAndMiscInfoIntoBuffer(from), XLDR_SUCCESS);
    for (deviceType kind : {DEVICE_DETECTOR, DEVICE_MODULE}) {
      for (unsigned char loop = 1; loop <= 10; ++loop) ASSERT_EQ(image_->LoadDeviceInfoIntoBuffer(kind, loop, from), XLDR_SUCCESS);
    }
    ASSERT_EQ(image_->LoadZoneInfoIntoBuffer(1, from), XLDR_SUCCESS);
    ASSERT_EQ(image_->LoadZoneInfoIntoBuffer(0, from), XLDR_SUCCESS);
    ASSERT_EQ(image_->LoadAnnunciatorInfoIntoBuffer(from), XLDR_SUCCESS);
    for (unsigned char annunciator = 1; annunciator <= 32; ++annunciator) {
      ASSERT_EQ(image_->LoadAnnunPointInfoIntoBuffer(annunciator, from), XLDR_SUCCESS);
    }

    before_ = FixtureDatabase("before.mdb");
    Execute(before_, "UPDATE [QX7391 Device Data] SET [Device Label] = 'BEFORE THE UPLOAD' WHERE [Node ID] = 3");
    Execute(before_, "DELETE FROM [QX7391 Annunciator Points] WHERE [Node ID] = 3 AND [Point ID] > 20");
    oldNode_ = Snapshot(before_, kNode);
    otherNode_ = Snapshot(before_, 2);

    const std::string whole = PathOf("whole.mdb");
    fs::copy_file(before_, whole);
    ASSERT_EQ(SaveUpload(*image_, panel_, whole, [](const std::string&) {}), LEDGERIO_MGR_SUCCESS);
    newNode_ = Snapshot(whole, kNode);
    ASSERT_NE(newNode_, oldNode_);
  }

  // Every row of the node in the panel tables, of any site, as text.
  static std::vector<std::string> Snapshot(const std::string& path, uint8_t node) {
    std::vector<std::string> rows;
    prolarch::dao::Database db = prolarch::dao::Database::Open(path);
    for (const char* table : kNodeTables) {
      std::string columns;
      for (const prolarch::dao::FieldInfo& field : db.Fields(table)) {
        columns += (columns.empty() ? "" : " || '|' || ") + std::string("coalesce([") + field.name + "], 'NULL')";
      }
      for (const Value& row : Column(path, "SELECT '" + std::string(table) + "|' || " + columns + " FROM [" + table +
                                               "] WHERE [Node ID] = " + std::to_string(node) + " ORDER BY 1")) {
        rows.push_back(row.AsTextOr(""));
      }
    }
    return rows;
  }

  // Saves into `path` in a child that stops after `stopAfter` and is killed there; what the
  // child reported ("stopped", or how it ended without reaching the step).
  std::string SaveAndKill(const std::string& path, const std::string& stopAfter) {
    using namespace prolarch::dao::crash_test;
    return RunAndKill([&] {
      SaveUpload(*image_, panel_, path, [&](const std::string& step) {
        if (step == stopAfter) StopHere();
      });
      ReportLine("finished without reaching " + stopAfter);
    });
  }

  QX7391_SYSTEM_DATA panel_{};
  TestImage* image_ = nullptr;
  std::string before_;
  std::vector<std::string> oldNode_, newNode_, otherNode_;
};

TEST_F(UploadSaveCrash, AKillAtAnyStepLeavesTheNodeWholeOldOrNew) {
  for (const std::string step : kSteps) {
    SCOPED_TRACE("killed after " + step);
    const std::string path = PathOf("crash.mdb");
    fs::copy_file(before_, path, fs::copy_options::overwrite_existing);
    ASSERT_EQ(SaveAndKill(path, step), "stopped");
    // The next opening rolls back what the killed save left in its journal.
    EXPECT_EQ(Snapshot(path, kNode), step == "end" ? newNode_ : oldNode_);
    EXPECT_EQ(Snapshot(path, 2), otherNode_);
  }
}

// The disk fails from the first write after a step on: the save fails, at once or at its end, and
// the node is exactly the one before the upload; or the save met no failed write and is whole. The
// next upload into the file is stored whole.
TEST_F(UploadSaveCrash, ADiskThatFailsAfterAnyStepLeavesTheNodeAsItWas) {
  using prolarch::dao::test::DiskFault;
  prolarch::dao::test::FailingDisk disk;
  for (const DiskFault fault : {DiskFault::Full, DiskFault::IoError}) {
    for (const std::string step : kSteps) {
      if (step == "end") continue;
      SCOPED_TRACE((fault == DiskFault::Full ? "full after " : "I/O error after ") + step);
      const std::string path = PathOf("failing.mdb");
      fs::copy_file(before_, path, fs::copy_options::overwrite_existing);
      const LEDGERIO_MGR_ERR saved = SaveUpload(*image_, panel_, path, [&](const std::string& at) {
        if (at == step) disk.FailFrom(1, fault);
      });
      disk.Heal();
      // Late in the save a full disk may meet no write that grows a file: the save is then whole.
      EXPECT_EQ(saved == LEDGERIO_MGR_SUCCESS, !disk.HasFailed());
      EXPECT_TRUE(fault == DiskFault::Full || disk.HasFailed()) << "a faulty disk fails the next write";
      EXPECT_EQ(Snapshot(path, kNode), saved == LEDGERIO_MGR_SUCCESS ? newNode_ : oldNode_);
      EXPECT_EQ(Snapshot(path, 2), otherNode_);
    }
  }
  const std::string path = PathOf("failing.mdb");
  EXPECT_EQ(SaveUpload(*image_, panel_, path, [](const std::string&) {}), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Snapshot(path, kNode), newNode_);
}

// A table that refuses its rows late in the save: the save reports the failure and the database
// keeps the node as it was, removal and earlier tables included.
TEST_F(UploadSaveCrash, AFailureInALaterTableLeavesTheDatabaseUnchanged) {
  const std::string path = PathOf("failing.mdb");
  fs::copy_file(before_, path);
  prolarch::dao::test::RefuseRows(path, "QX7391 Annunciator Points", "[Annunciator ID] = 2");
  std::vector<std::string> steps;
  EXPECT_EQ(SaveUpload(*image_, panel_, path, [&](const std::string& step) { steps.push_back(step); }),
            LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(steps.back(), "end");  // every saver ran
  EXPECT_EQ(Snapshot(path, kNode), oldNode_);
  EXPECT_EQ(Snapshot(path, 2), otherNode_);

  // The next upload into the same file, with nothing failing, is stored whole.
  prolarch::dao::test::AllowWrites(path, "QX7391 Annunciator Points");
  EXPECT_EQ(SaveUpload(*image_, panel_, path, [](const std::string&) {}), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(Snapshot(path, kNode), newNode_);
}

}  // namespace
