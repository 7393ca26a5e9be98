#include <gtest/gtest.h>

#include <prolarch/xldr/resource_ids.h>
#include <prolarch/xldr/transfer_log.h>
#include <prolarch/xldr/transfer_operation.h>

#include <memory>
#include <utility>
#include <vector>

#include "manager_fixture.h"

using namespace std::chrono_literals;

namespace {
// An operation that starts, or fails within its start, and ends when told.
class ScriptedOperation final : public TransferOperation {
public:
  ScriptedOperation(TransferManager& manager, uint8_t node, bool failsToStart = false)
      : TransferOperation(manager, node), failsToStart_(failsToStart) {}

  XLDR_OP_RESULT InitXldrOperation(uint32_t type, uint8_t, uint8_t, uint32_t flags) override {
    startedWith = {type, flags};
    manager_.CountActive(1);
    slot_ = manager_.TakeDisplaySlot(this);
    running_ = true;
    manager_.RefreshSlotStatus(slot_);
    manager_.RefreshSlotProgress(slot_);
    if (failsToStart_) {
      Finish();
      return XLDR_OP_VERSION_UNREADABLE;
    }
    return XLDR_OP_STARTED;
  }
  XLDR_OP_RESULT Abort() override {
    ++aborts;
    if (!running_) return XLDR_OP_IDLE;
    Finish();
    return XLDR_OP_STARTED;
  }
  void Pump() override { ++pumps; }
  bool IsIdle() const override { return !running_; }
  void OnDataStatus(unsigned char, uint32_t, unsigned char) override {}
  void OnMessage(const KVN_MESSAGE*) override {}
  void OnSaveStep(uint32_t message, int32_t lParam) override { steps.emplace_back(message, lParam); }
  void OnLoadStep(uint32_t message, int32_t lParam) override { steps.emplace_back(message, lParam); }
  void ComputeBlockTotal() override {}

  void SetProgress(uint32_t done, uint32_t total) {
    blocksDone_ = done;
    blockTotal_ = total;
    manager_.RefreshSlotProgress(slot_);
  }
  void Step() {
    ++blocksDone_;
    manager_.StepSlotProgress(slot_);
  }
  void Finish() {
    running_ = false;
    manager_.FreeDisplaySlot(slot_);
    manager_.RefreshSlotStatus(slot_);
    manager_.RefreshSlotProgress(slot_);
    slot_ = -1;
    manager_.RemoveFromActive(node_);
    manager_.CountActive(-1);
  }

  std::pair<uint32_t, uint32_t> startedWith{};
  int aborts = 0;
  int pumps = 0;
  std::vector<std::pair<uint32_t, int32_t>> steps;

private:
  bool failsToStart_;
  bool running_ = false;
};

class RecordingSlotView final : public SlotView {
public:
  void Show(const SlotDisplay& display) override { shown.push_back(display); }
  std::vector<SlotDisplay> shown;
};

struct TransferManagerTest : ::testing::Test {
  ManagerFixture f;

  XLDR_MGR_RESULT Submit(ScriptedOperation& operation, uint32_t kind = kTransferKindDownload, uint32_t flags = 0) {
    XldrRequest request;
    request.entries.push_back({&operation, operation.Node()});
    request.transferKind = kind;
    request.flags = flags;
    request.databasePath = "/tmp/node.mdb";
    return f.manager.SubmitXldr(request);
  }
};

TEST_F(TransferManagerTest, AStartComesWithinATickAndThePumpRunsWithIt) {
  ScriptedOperation operation(f.manager, 12);
  EXPECT_EQ(Submit(operation, kTransferKindUpload, kFlagCreateDiagnosticImages), XLDR_MGR_OK);
  EXPECT_TRUE(f.manager.IsAnyXldrOpPending());
  EXPECT_EQ(Submit(operation), XLDR_MGR_BUSY);

  f.loop.RunFor(999ms);
  EXPECT_EQ(operation.startedWith.first, 0u);
  f.loop.RunFor(1ms);
  EXPECT_EQ(operation.startedWith, std::make_pair(kTransferKindUpload, kFlagCreateDiagnosticImages));
  EXPECT_EQ(f.manager.DatabasePath(), "/tmp/node.mdb");
  EXPECT_EQ(f.owner.reports, std::vector<bool>{true});
  EXPECT_TRUE(f.loop.TimerRunning(TransferManager::kPumpTimer));

  f.loop.RunFor(100ms);
  EXPECT_EQ(operation.pumps, 10);
  EXPECT_EQ(Submit(operation), XLDR_MGR_BUSY);

  // The tick after the end tells the owner once and stops the pump.
  operation.Finish();
  f.loop.RunFor(1000ms);
  EXPECT_EQ(f.owner.reports, (std::vector<bool>{true, false}));
  EXPECT_FALSE(f.loop.TimerRunning(TransferManager::kPumpTimer));
  f.loop.RunFor(3000ms);
  EXPECT_EQ(f.owner.reports.size(), 2u);
}

TEST_F(TransferManagerTest, AStartThatFailsWithinItsTickIsReportedAsEnded) {
  ScriptedOperation operation(f.manager, 12, /*failsToStart=*/true);
  Submit(operation);
  f.loop.RunFor(1000ms);
  EXPECT_EQ(operation.aborts, 1);  // the scheduler's abort finds it idle
  EXPECT_EQ(f.owner.reports, std::vector<bool>{false});
  EXPECT_FALSE(f.manager.IsAnyXldrOpInProgress());
  EXPECT_FALSE(f.loop.TimerRunning(TransferManager::kPumpTimer));

  // The owner has freed it; the next request starts normally.
  ScriptedOperation next(f.manager, 13);
  EXPECT_EQ(Submit(next), XLDR_MGR_OK);
  f.loop.RunFor(1000ms);
  EXPECT_EQ(f.owner.reports, (std::vector<bool>{false, true}));
}

TEST_F(TransferManagerTest, AbortingEverythingWithoutThePromptLeavesTheSlotIdle) {
  RecordingSlotView view;
  f.manager.BindDisplay({&view, nullptr, nullptr, nullptr, nullptr});
  ScriptedOperation operation(f.manager, 12);
  Submit(operation);
  f.loop.RunFor(1000ms);
  operation.SetProgress(40, 100);
  ASSERT_TRUE(f.manager.Slot(0).progressEnabled);

  // The operation's abort takes it off the active list while the scheduler walks it.
  EXPECT_EQ(f.manager.AbortAllXldrOps(false), XLDR_MGR_OK);
  EXPECT_EQ(operation.aborts, 1);
  EXPECT_TRUE(operation.IsIdle());
  const SlotDisplay& slot = view.shown.back();
  EXPECT_EQ(slot.percentText, "0");
  EXPECT_EQ(slot.statusText, LoadXldrText(xldr_res::kStatusIdle, TextSource::Resource));
  EXPECT_EQ(slot.progressPosition, 0u);
  EXPECT_FALSE(slot.statusEnabled);
  EXPECT_FALSE(slot.progressEnabled);
  f.loop.RunFor(1000ms);
  EXPECT_EQ(f.owner.reports, (std::vector<bool>{true, false}));
}

TEST_F(TransferManagerTest, ThePromptAsksOnceAndYesAbortsEverything) {
  ScriptedOperation operation(f.manager, 12);
  Submit(operation, kTransferKindDownload);
  f.loop.RunFor(1000ms);

  EXPECT_EQ(f.manager.AbortAllXldrOps(true), XLDR_MGR_PROMPTING);
  EXPECT_EQ(f.manager.AbortAllXldrOps(true), XLDR_MGR_PROMPTING);
  EXPECT_EQ(f.prompt.shown, 1);
  EXPECT_EQ(f.prompt.lastTitle, LoadXldrText(xldr_res::kAbortPromptTitle, TextSource::Resource));
  EXPECT_EQ(f.prompt.lastMessage, "\n" + LoadXldrText(xldr_res::kAbortDownloadPrompt, TextSource::Resource));
  EXPECT_EQ(operation.aborts, 0);

  f.manager.OnPromptAnswer(TransferManager::kAnswerNo);
  EXPECT_EQ(operation.aborts, 0);
  f.manager.AbortAllXldrOps(true);
  EXPECT_EQ(f.prompt.shown, 2);
  f.manager.OnPromptAnswer(TransferManager::kAnswerYes);
  EXPECT_EQ(operation.aborts, 1);
  EXPECT_TRUE(operation.IsIdle());
}

TEST_F(TransferManagerTest, APromptStillOpenAtTheEndIsClosedAsNo) {
  ScriptedOperation operation(f.manager, 12);
  Submit(operation, kTransferKindUpload);
  f.loop.RunFor(1000ms);
  f.manager.AbortAllXldrOps(true);
  EXPECT_EQ(f.prompt.lastMessage, "\n" + LoadXldrText(xldr_res::kAbortUploadPrompt, TextSource::Resource));
  operation.Finish();
  f.loop.RunFor(1000ms);
  EXPECT_FALSE(f.prompt.open);
  EXPECT_EQ(operation.aborts, 0);
  // Nothing is showing any more: a new question may be asked.
  f.manager.AbortAllXldrOps(true);
  EXPECT_EQ(f.prompt.shown, 2);
}

TEST_F(TransferManagerTest, AStepRunsOnlyWhileItsOperationIsActive) {
  auto operation = std::make_unique<ScriptedOperation>(f.manager, 12);
  Submit(*operation);
  f.loop.RunFor(1000ms);
  f.manager.PostStep(32791, operation.get(), 0);
  f.manager.PostStep(32800, operation.get(), 1);
  f.loop.RunPending();
  EXPECT_EQ(operation->steps, (std::vector<std::pair<uint32_t, int32_t>>{{32791, 0}, {32800, 1}}));

  // A step posted before the end arrives after the operation has ended and been freed.
  f.manager.PostStep(32792, operation.get(), 2);
  operation->Finish();
  operation.reset();
  f.loop.RunPending();  // runs nothing; ASan would catch a use of the freed operation
  f.manager.PostStep(32793, nullptr, 0);
  f.loop.RunPending();
}

TEST_F(TransferManagerTest, ThePercentTextStopsAt99UntilTheEnd) {
  RecordingSlotView view;
  f.manager.BindDisplay({&view, nullptr, nullptr, nullptr, nullptr});
  EXPECT_EQ(view.shown.back().statusText, LoadXldrText(xldr_res::kStatusIdle, TextSource::Resource));
  ScriptedOperation operation(f.manager, 12);
  Submit(operation);
  f.loop.RunFor(1000ms);
  EXPECT_EQ(view.shown.back().statusText, "N12");
  EXPECT_TRUE(view.shown.back().statusEnabled);

  operation.SetProgress(1, 3);
  EXPECT_EQ(view.shown.back().percentText, "34");  // rounded up
  EXPECT_EQ(view.shown.back().progressMax, 3u);
  operation.Step();
  EXPECT_EQ(view.shown.back().percentText, "67");
  EXPECT_EQ(view.shown.back().progressPosition, 2u);
  operation.Step();
  EXPECT_EQ(view.shown.back().percentText, "99");
  EXPECT_EQ(view.shown.back().progressPosition, 2u);  // the bar steps only below 100 %
  operation.Step();
  EXPECT_EQ(view.shown.back().percentText, "99");
  operation.SetProgress(0, 0);
  EXPECT_EQ(view.shown.back().percentText, "0");
}
}  // namespace
