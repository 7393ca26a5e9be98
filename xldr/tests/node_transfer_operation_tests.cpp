#include <gtest/gtest.h>

#include <prolarch/platform/debug_window.h>
#include <prolarch/qx7391/nonvol_block_data.h>
#include <prolarch/xldr/own_strings.h>
#include <prolarch/xldr/resource_ids.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "transfer_rig.h"

using namespace std::chrono_literals;
using State = NodeTransferOperation;
namespace fs = std::filesystem;

namespace {

struct Address {
  uint8_t type, bank, page, half;
  auto operator<=>(const Address&) const = default;
};

// The block a block message carries, and the one it names as next.
Address BlockOf(const Bytes& frame) { return {frame[2], frame[3], frame[4], frame[5]}; }
Address NextOf(const Bytes& frame) { return {frame[134], frame[135], frame[136], frame[137]}; }

TEST(NodeTransferOperation, TheSystemRequestGoesOutAgainOnEachDeadlineWithoutLimit) {
  TransferRig r;
  r.Start(kTransferKindDownload);
  ASSERT_EQ(r.link.sent.size(), 1u);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x42, 0x01}));
  EXPECT_EQ(r.op->GetState(), State::kDownloadAwaitingSystem);

  r.ExpectNextSendAfter(5000ms);  // no status at all
  r.Status(LINKBUS_STATUS_GOOD);
  r.ExpectNextSendAfter(20000ms);  // sent, and no answer
  r.Status(LINKBUS_STATUS_NO_REPLY);
  r.ExpectNextSendAfter(0ms);  // a bad status: at once
  r.Status(LINKBUS_STATUS_BAD_REPLY);
  r.ExpectNextSendAfter(0ms);
  // A status for the request sent before changes nothing.
  r.op->OnDataStatus(0, r.link.sent[r.link.sent.size() - 2].sequence, LINKBUS_STATUS_NO_REPLY);
  r.ExpectNextSendAfter(5000ms);

  // A panel that never answers: every 20000 ms, for as long as it takes.
  for (int i = 0; i < 30; ++i) {
    r.Status(LINKBUS_STATUS_GOOD);
    r.ExpectNextSendAfter(20000ms);
  }
  EXPECT_EQ(r.link.sent.size(), 36u);
  EXPECT_EQ(r.log.Count(xldr_res::kRequestingSystemInfo), 1u);
}

TEST(NodeTransferOperation, AnUploadAsksWithoutTheDownloadFlag) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x42}));
  EXPECT_EQ(r.op->GetState(), State::kUploadAwaitingSystem);
  EXPECT_EQ(r.log.Ids(), (std::vector<uint32_t>{xldr_res::kUploadBegins, xldr_res::kRequestingSystemInfo}));
}

TEST(NodeTransferOperation, TheDatabaseVersionDecidesTheStart) {
  struct Case {
    LEDGERIO_MGR_ERR result;
    int16_t version;
    XLDR_OP_RESULT expected;
    uint32_t text;
  };
  const Case cases[] = {
      {LEDGERIO_MGR_SUCCESS, 1, XLDR_OP_STARTED, xldr_res::kRequestingSystemInfo},
      {LEDGERIO_MGR_SUCCESS, 0, XLDR_OP_VERSION_UNSUPPORTED, xldr_res::kVersionTooOld},
      {LEDGERIO_MGR_ROW_MISSING, 3, XLDR_OP_VERSION_UNSUPPORTED, xldr_res::kVersionTooOld},
      {LEDGERIO_MGR_OPEN_FAILED, 3, XLDR_OP_VERSION_UNREADABLE, xldr_res::kVersionReadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result * 100 + c.version);
    TransferRig r;
    r.database.versionResult = c.result;
    r.database.version = c.version;
    r.f.manager.SubmitXldr({{{r.op.get(), kNode}}, kTransferKindDownload, "/tmp/site.mdb", 0});
    // The operation is started directly here, as the tick would.
    EXPECT_EQ(r.op->InitXldrOperation(kTransferKindDownload, kNode, kNode, 0), c.expected);
    EXPECT_EQ(r.log.lines.at(1).id, c.text);
    if (c.expected == XLDR_OP_STARTED) continue;
    EXPECT_EQ(r.log.lines.at(1).colour, LogColour::Error);
    EXPECT_EQ(r.log.lines.back().id, xldr_res::kDownloadAborted);
    EXPECT_TRUE(r.op->IsIdle());
    EXPECT_EQ(r.f.manager.ActiveCount(), 0);
    EXPECT_TRUE(r.link.sent.empty());
  }
}

TEST(NodeTransferOperation, AFailedStartEndsInItsTickAndTheOwnerHearsOfIt) {
  TransferRig r;
  r.database.versionResult = LEDGERIO_MGR_OPEN_FAILED;
  r.Start(kTransferKindUpload);
  EXPECT_EQ(r.f.owner.reports, std::vector<bool>{false});
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadAborted);
}

TEST(NodeTransferOperation, InitOnARunningOperationOrOfAnUnknownTypeIsRefused) {
  TransferRig r;
  EXPECT_EQ(r.op->InitXldrOperation(16, kNode, kNode, 0), XLDR_OP_UNKNOWN_TYPE);
  EXPECT_EQ(r.op->Abort(), XLDR_OP_IDLE);
  r.Start(kTransferKindDownload);
  const size_t lines = r.log.lines.size();
  EXPECT_EQ(r.op->InitXldrOperation(kTransferKindUpload, kNode, kNode, 0), XLDR_OP_NOT_IDLE);
  EXPECT_EQ(r.log.lines.size(), lines);
  EXPECT_EQ(r.op->GetState(), State::kDownloadAwaitingSystem);
}

TEST(NodeTransferOperation, TheNodeCheckAcceptsTheNodeNodeZeroAndAQb5512) {
  struct Case {
    uint8_t panelNode;
    bool qb5512;
    bool accepted;
  };
  for (const Case c : {Case{kNode, false, true}, Case{0, false, true}, Case{9, true, true}, Case{9, false, false}}) {
    for (const uint32_t kind : {kTransferKindDownload, kTransferKindUpload}) {
      SCOPED_TRACE(std::to_string(c.panelNode) + (c.qb5512 ? " qb" : "") + " kind " + std::to_string(kind));
      TransferRig r;
      r.Start(kind);
      panelsim::SystemRecord panel = PanelRecord(c.panelNode);
      panel.qb5512Installed = c.qb5512;
      r.AnswerSystem(panel);
      r.f.loop.RunPending();
      if (c.accepted) {
        EXPECT_EQ(r.op->GetState(), kind == kTransferKindUpload ? State::kUploadReading : State::kDownloadSending);
        ASSERT_NE(r.op->PanelSystem(), nullptr);
        EXPECT_EQ(r.op->PanelSystem()->node, kNode);
        EXPECT_EQ(r.op->PanelSystem()->networkId, 0);
        continue;
      }
      EXPECT_TRUE(r.op->IsIdle());
      const size_t n = r.log.lines.size();
      ASSERT_GE(n, 2u);
      EXPECT_EQ(r.log.lines[n - 2].id, xldr_text::kNodeMismatch);
      EXPECT_EQ(r.log.lines[n - 2].source, TextSource::Own);
      EXPECT_EQ(r.log.lines[n - 1].id,
                kind == kTransferKindUpload ? xldr_res::kUploadAborted : xldr_res::kDownloadAborted);
      EXPECT_EQ(r.database.calls, std::vector<std::string>{"Version"});
      EXPECT_EQ(r.link.sent.size(), 1u);
    }
  }
}

TEST(NodeTransferOperation, RepliesOfAnotherStateOrTooShortAreNotTaken) {
  TransferRig r;
  std::vector<std::string> debug;
  DEBUG_WINDOW::SetCapture([&](const std::string& line) { debug.push_back(line); });
  r.Start(kTransferKindDownload);
  Bytes reply = panelsim::systemReplyMessage(PanelRecord());
  reply.resize(40);
  r.Deliver(reply);
  r.Deliver({0x40, 0x35, 0x04});
  r.Deliver({0x40});
  EXPECT_EQ(r.op->GetState(), State::kDownloadAwaitingSystem);
  EXPECT_EQ(r.op->PanelSystem(), nullptr);
  EXPECT_EQ(debug.size(), 1u);

  // The short reply showed a line that damages answers: the reply is taken once two reads agree.
  r.AnswerSystem(PanelRecord());
  EXPECT_EQ(r.op->GetState(), State::kDownloadAwaitingSystem);
  r.AnswerSystem(PanelRecord());
  r.f.loop.RunPending();
  ASSERT_EQ(r.op->GetState(), State::kDownloadSending);
  // A second system reply while sending changes nothing; a short download status neither.
  r.Deliver(panelsim::systemReplyMessage(PanelRecord(9)));
  r.Deliver({0x40, 0x35, 0x04, 0x03});
  EXPECT_EQ(r.op->GetState(), State::kDownloadSending);
  EXPECT_EQ(r.log.Count(xldr_res::kRestartA), 0u);
  EXPECT_EQ(debug.size(), 2u);
  DEBUG_WINDOW::SetCapture(nullptr);
}

TEST(NodeTransferOperation, AnUploadReadsEveryRangeIgnoringDuplicatesThenSavesInChainOrder) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  panelsim::SystemRecord panel = PanelRecord();
  panel.improvedDiagnostics = true;
  r.AnswerSystem(panel);
  ASSERT_EQ(r.op->GetState(), State::kUploadReading);
  r.ExpectNextSendAfter(0ms);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x33, 3, 0, 0x7B, 0, 0x7B, 0}));
  // No block comes: the request goes out again 20000 ms after its good status.
  r.Status(LINKBUS_STATUS_GOOD);
  r.ExpectNextSendAfter(20000ms);

  r.ServeUpload();
  ASSERT_EQ(r.op->GetState(), State::kUploadSaving);
  EXPECT_EQ(r.op->BlocksDone(), r.op->BlockTotal() + 1);  // counted from 1, each block once

  // The image holds what the panel sent, the sliced detector range of loop 5 included.
  for (const panelsim::BlockAddress block : {panelsim::BlockAddress{3, 0, 0x7B, 0}, {3, 0, 0x24, 0}, {4, 0, 0x63, 1}}) {
    EXPECT_EQ(r.ImageBlock(block), r.PanelBlock(block)) << int{block.page};
  }

  r.f.loop.RunPending();
  std::vector<std::string> expected = WithNumbered(
      {"Version", "Bind", "BeginSave", "RemoveNode 5", "SaveSystem", "SaveDiagnostics", "SaveDevice 1 2",
       "SaveDevice 1 5", "SaveDevice 2 2", "SaveDevice 2 5", "SaveZone 1", "SaveZone 0", "SaveAnnunciators"},
      "SaveAnnunPoints", 1, 32);
  expected.push_back("EndSave keep");
  EXPECT_EQ(r.database.calls, expected);
  EXPECT_EQ(r.log.Ids(), (std::vector<uint32_t>{xldr_res::kUploadBegins, xldr_res::kRequestingSystemInfo,
                                                xldr_res::kReadingMemory, xldr_res::kSavingUpload,
                                                xldr_res::kSavingSystem, xldr_res::kSavingDiagnostics,
                                                xldr_res::kSavingDetectors, xldr_res::kSavingModules,
                                                xldr_res::kSavingZones, xldr_res::kSavingAnnunciators,
                                                xldr_res::kSavingAnnunPoints, xldr_res::kUploadDone}));
  EXPECT_TRUE(r.op->IsIdle());
  r.f.loop.RunFor(1000ms);
  EXPECT_EQ(r.f.owner.reports, (std::vector<bool>{true, false}));
}

// The panel sends a run's blocks one a poll, and a damaged answer is the block due then: a run
// goes on past a damaged block, and is over as soon as its last block has come, whole or damaged,
// without waiting out an answer's time. A block behind the one due (a copy, a late answer) is of
// no use; one outside the run shows the panel sending another run than the one asked, which is
// asked for again at once, and every fiftieth time running the log says that the reading does not
// get on.
TEST(NodeTransferOperation, ARunGoesOnPastADamagedBlockAndEndsWithItsLastAnswer) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  r.AnswerSystem(PanelRecord());
  const auto damaged = [&] { r.op->OnDataStatus(0, 0, LINKBUS_STATUS_BAD_REPLY); };
  damaged();  // a poll's answer: from now on each block is read until two reads agree
  // The first run of at least four blocks, the runs before it read twice.
  std::vector<panelsim::BlockAddress> run;
  for (int served = 0; served < 20; ++served) {
    ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame.size() == 8; }, 30s));
    run = r.RequestedRun();
    if (run.size() >= 4 && r.op->BlocksDone() > 1) break;
    r.Status(LINKBUS_STATUS_GOOD);
    r.ServeBlockRequest();
  }
  ASSERT_GE(run.size(), 4u);
  const Bytes request = r.link.Last().frame;
  const size_t sent = r.link.sent.size();
  const uint32_t done = r.op->BlocksDone();

  r.Status(LINKBUS_STATUS_GOOD);
  r.Deliver(r.BlockReply(run[0]));
  damaged();                        // in place of the second block
  r.Deliver(r.BlockReply(run[0]));  // given again by the line: behind the block due
  for (size_t i = 2; i + 1 < run.size(); ++i) r.Deliver(r.BlockReply(run[i]));
  EXPECT_EQ(r.link.sent.size(), sent) << "the run goes on";
  damaged();  // in place of the last block
  ASSERT_EQ(r.link.sent.size(), sent + 1) << "the next run is asked for at once";
  EXPECT_EQ(r.link.Last().frame, request) << "the run again, for the reads to agree";

  // A whole answer that names a block outside the run, once the panel has acknowledged it: the
  // block due, its address spoilt by errors that cancel in the sum. The run goes on to its last
  // answer, never restarting, and each such answer counts towards the failure lines.
  const panelsim::BlockAddress elsewhere{4, 0, 0x63, 1};
  uint32_t misnamed = 0;
  while (misnamed < 2 * LinkCallbacks::kFailuresPerLine) {
    const size_t asked = r.link.sent.size();
    r.Status(LINKBUS_STATUS_GOOD);
    for (size_t i = 0; i < run.size(); ++i, ++misnamed) {
      ASSERT_EQ(r.link.sent.size(), asked) << "the run goes on";
      r.Deliver(r.BlockReply(elsewhere));
    }
    ASSERT_EQ(r.link.sent.size(), asked + 1) << "asked again once the run has had its answers";
    EXPECT_EQ(r.link.Last().frame, request);
  }
  EXPECT_EQ(r.log.Count(xldr_text::kBadChecksums), misnamed / LinkCallbacks::kFailuresPerLine);
  r.Status(LINKBUS_STATUS_GOOD);
  r.ServeBlockRequest();
  EXPECT_EQ(r.op->BlocksDone(), done + run.size() - 2) << "the blocks of two reads that agree";
  // The two blocks that came damaged once, each on its own.
  EXPECT_EQ(r.RequestedRun(), std::vector<panelsim::BlockAddress>{run[1]});
  EXPECT_EQ(r.op->GetState(), State::kUploadReading);
}

// A panel that acknowledges polls and sends nothing while an answer is due did not take the
// request as made (it heard it damaged, its sum holding), or the run's last blocks were lost: it
// is asked again after a few such polls rather than after the answer's 20 s, and a panel slow to
// begin gets twice the polls each time, until one that answers at its first poll shows it prompt.
TEST(NodeTransferOperation, APanelThatAcknowledgesPollsAndSendsNothingIsAskedAgain) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  const auto polls = [&](uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) r.answers.OnCommStatus(0, 0, LINKBUS_STATUS_GOOD);
  };
  // The system request: four idle polls, then eight.
  r.Status(LINKBUS_STATUS_GOOD);
  size_t sent = r.link.sent.size();
  polls(3);
  r.f.loop.RunFor(10ms);
  EXPECT_EQ(r.link.sent.size(), sent);
  polls(1);
  r.f.loop.RunFor(10ms);
  ASSERT_EQ(r.link.sent.size(), sent + 1);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x42}));
  r.Status(LINKBUS_STATUS_GOOD);
  polls(7);
  r.f.loop.RunFor(10ms);
  EXPECT_EQ(r.link.sent.size(), sent + 1) << "a slow panel gets more polls";
  polls(1);
  r.f.loop.RunFor(10ms);
  ASSERT_EQ(r.link.sent.size(), sent + 2);
  EXPECT_EQ(r.log.Count(xldr_text::kPanelNotResponding), 0u) << "two of fifty";

  // Answered at the first poll: four again for the first run.
  r.AnswerSystem(PanelRecord());
  ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame.size() == 8; }, 1s));
  const Bytes request = r.link.Last().frame;
  r.Status(LINKBUS_STATUS_GOOD);
  sent = r.link.sent.size();
  polls(4);
  ASSERT_EQ(r.link.sent.size(), sent + 1);
  EXPECT_EQ(r.link.Last().frame, request);
}

// On a line that has shown a damaged answer an 8-bit sum may pass two errors that cancel: each
// block is taken only when two reads of it agree. A run is read twice, then the blocks whose reads
// differ once more; blocks taken on one read before the line showed damage are read again.
TEST(NodeTransferOperation, OnALineThatHasShownDamageAnUploadTakesABlockOnlyWhenTwoReadsAgree) {
  struct Case {
    const char* name;
    size_t requestsBeforeDamage;  // the line shows damage once this many runs were read whole
    // Read first with two errors that cancel; none: the first block read.
    std::optional<panelsim::BlockAddress> spoilt;
  };
  const Case cases[] = {
      {"damage shown before the first block", 0, panelsim::BlockAddress{3, 0, 0x02, 1}},
      {"damage shown once three runs were read, the first block spoilt", 3, std::nullopt},
  };
  // The runs a clean reading asks for.
  size_t cleanRuns = 0;
  {
    TransferRig r;
    r.Start(kTransferKindUpload);
    r.AnswerSystem(PanelRecord());
    r.ServeUpload();
    cleanRuns = static_cast<size_t>(std::count_if(r.link.sent.begin(), r.link.sent.end(),
                                                  [](const RecordingSender::Sent& sent) { return sent.frame.size() == 8; }));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransferRig r;
    r.Start(kTransferKindUpload);
    r.AnswerSystem(PanelRecord());
    if (c.requestsBeforeDamage == 0) r.op->OnDataStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);  // a poll's answer
    std::optional<panelsim::BlockAddress> spoilt = c.spoilt;
    bool spoiltOnce = false;
    std::map<uint32_t, int> reads;  // by type, bank and block number
    const auto key = [](const panelsim::BlockAddress& b) {
      return uint32_t{b.memoryType} << 24 | uint32_t{b.bank} << 16 | (b.page * 2u + b.half);
    };
    size_t requests = 0;
    bool systemReadAgain = false;
    for (; requests < 1000; ++requests) {
      if (r.op->GetState() == State::kUploadConfirmingSystem) {
        // The system reply, taken on one read before the line showed damage, read again.
        ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame[1] == 0x42; }, 30s));
        r.AnswerSystem(PanelRecord());
        systemReadAgain = true;
        continue;
      }
      if (r.op->GetState() != State::kUploadReading) break;
      if (requests == c.requestsBeforeDamage && requests != 0) r.op->OnDataStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);
      ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame.size() == 8; }, 30s));
      r.Status(LINKBUS_STATUS_GOOD);
      const size_t sent = r.link.sent.size();
      const std::vector<panelsim::BlockAddress> run = r.RequestedRun();
      if (!spoilt) spoilt = run.front();
      for (const panelsim::BlockAddress& block : run) {
        Bytes reply = r.BlockReply(block);
        if (block == *spoilt && !spoiltOnce) {
          spoiltOnce = true;
          reply[20] ^= 0x04;
          reply[40] ^= 0x04;
        }
        ++reads[key(block)];
        r.Deliver(reply);
        if (r.link.sent.size() != sent) break;  // the reading is over
      }
    }
    ASSERT_EQ(r.op->GetState(), State::kUploadSaving);
    ASSERT_TRUE(spoiltOnce);
    EXPECT_TRUE(systemReadAgain);
    for (const auto& [block, count] : reads) EXPECT_GE(count, 2) << std::hex << block;
    EXPECT_EQ(reads[key(*spoilt)], 3);
    EXPECT_EQ(r.ImageBlock(*spoilt), r.PanelBlock(*spoilt));
    EXPECT_EQ(r.op->BlocksDone(), r.op->BlockTotal() + 1);  // each block counted once
    // Each run of the clean reading twice, and the spoilt block on its own.
    EXPECT_LE(requests, 2 * cleanRuns + 2);
  }
}

// The image holds each of `blocks` as the panel does.
void ExpectTheImageHolds(const TransferRig& r, const std::vector<panelsim::BlockAddress>& blocks) {
  for (const panelsim::BlockAddress& block : blocks) {
    EXPECT_EQ(r.ImageBlock(block), r.PanelBlock(block))
        << int{block.memoryType} << "/" << int{block.page} << "/" << int{block.half};
  }
}

// A half other than 0 or 1 names no block: such an answer is the block due, damaged. Taken for
// the upper half it resembles, it was put in the lower half's place, over a block two reads had
// agreed on.
TEST(NodeTransferOperation, AnAnswerWhoseHalfNamesNoBlockIsTheBlockDueDamaged) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  r.op->OnDataStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);  // a poll's answer: two reads must agree
  r.AnswerSystem(PanelRecord());
  r.AnswerSystem(PanelRecord());
  std::map<std::pair<uint8_t, uint16_t>, int> reads;  // by memory type and block number
  std::vector<panelsim::BlockAddress> blocks;         // each block read, once
  const auto readsOf = [&](const panelsim::BlockAddress& b) -> int& {
    return reads[{b.memoryType, static_cast<uint16_t>(b.page * 2 + b.half)}];
  };
  bool spoilt = false;
  for (int requests = 0; r.op->GetState() == State::kUploadReading && requests < 1000; ++requests) {
    ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame.size() == 8; }, 30s));
    r.Status(LINKBUS_STATUS_GOOD);
    const size_t sent = r.link.sent.size();
    const std::vector<panelsim::BlockAddress> run = r.RequestedRun();
    for (size_t i = 0; i < run.size() && r.link.sent.size() == sent; ++i) {
      Bytes reply = r.BlockReply(run[i]);
      // An upper half read once before, its lower half just read again: half 1 becomes 0x21.
      if (!spoilt && i > 0 && run[i].half == 1 && run[i - 1].page == run[i].page && readsOf(run[i]) == 1 &&
          readsOf(run[i - 1]) == 2) {
        reply[5] |= 0x20;
        spoilt = true;
      }
      if (++readsOf(run[i]) == 1) blocks.push_back(run[i]);
      r.Deliver(reply);
    }
  }
  ASSERT_EQ(r.op->GetState(), State::kUploadSaving);
  ASSERT_TRUE(spoilt);
  ExpectTheImageHolds(r, blocks);
  EXPECT_EQ(r.op->BlocksDone(), r.op->BlockTotal() + 1);  // each block counted once
}

// An answer ahead of the block due, on a line that has shown no damage: the answers between were
// lost, or its address was spoilt to name a later block. It takes nothing on one read: here it
// holds the data of the block due.
TEST(NodeTransferOperation, AnAnswerAheadOfTheBlockDueTakesNoBlockOnOneRead) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  r.AnswerSystem(PanelRecord());
  bool misnamed = false;
  std::vector<panelsim::BlockAddress> blocks;  // each block the panel was asked for
  for (int requests = 0; requests < 1000; ++requests) {
    if (r.op->GetState() == State::kUploadConfirmingSystem) {
      ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame[1] == 0x42; }, 30s));
      r.AnswerSystem(PanelRecord());
      continue;
    }
    if (r.op->GetState() != State::kUploadReading) break;
    ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame.size() == 8; }, 30s));
    r.Status(LINKBUS_STATUS_GOOD);
    const size_t sent = r.link.sent.size();
    const std::vector<panelsim::BlockAddress> run = r.RequestedRun();
    for (size_t i = 0; i < run.size() && r.link.sent.size() == sent; ++i) {
      if (std::find(blocks.begin(), blocks.end(), run[i]) == blocks.end()) blocks.push_back(run[i]);
      if (!misnamed && i == 1 && run.size() > 2) {
        // The second block's answer names the third.
        misnamed = true;
        r.Deliver(TransferRig::BlockReply(run[i + 1], r.PanelBlock(run[i]).data()));
        continue;
      }
      r.Deliver(r.BlockReply(run[i]));
    }
  }
  ASSERT_EQ(r.op->GetState(), State::kUploadSaving);
  ASSERT_TRUE(misnamed);
  ExpectTheImageHolds(r, blocks);
}

// A damaged answer where only the awaited reply was due is that reply, damaged: the request goes
// again at once, as after a bad status. The acknowledges of the requests between do not end the run
// of failures, so a reply that keeps coming damaged is named in the log while the tries go on.
TEST(NodeTransferOperation, AReplyThatKeepsComingDamagedIsAskedForAgainAtOnceAndNamedInTheLog) {
  for (const uint32_t kind : {kTransferKindDownload, kTransferKindUpload}) {
    SCOPED_TRACE(kind);
    TransferRig r;
    r.Start(kind);
    for (uint32_t tries = 1; tries <= 2 * LinkCallbacks::kFailuresPerLine; ++tries) {
      const size_t sent = r.link.sent.size();
      r.answers.OnCommStatus(0, r.link.Last().sequence, LINKBUS_STATUS_GOOD);  // acknowledged
      r.answers.OnCommStatus(0, 0, LINKBUS_STATUS_GOOD);                       // a poll's
      r.answers.OnCommStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);                  // the reply, damaged
      r.f.loop.RunFor(10ms);
      ASSERT_EQ(r.link.sent.size(), sent + 1) << tries;
      EXPECT_EQ(r.link.Last().frame[1], 0x42);
      EXPECT_EQ(r.log.Count(xldr_text::kBadChecksums), tries / LinkCallbacks::kFailuresPerLine) << tries;
    }
    // Taken at last: the count starts again.
    r.AnswerSystem(PanelRecord());
    r.AnswerSystem(PanelRecord());  // the line has shown damage: a second read that agrees
    EXPECT_NE(r.op->PanelSystem(), nullptr);
    for (uint32_t i = 1; i < LinkCallbacks::kFailuresPerLine; ++i) r.answers.OnCommStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);
    EXPECT_EQ(r.log.Count(xldr_text::kBadChecksums), 2u);
  }
}

// The system reply was taken on one read, the line showing no damage yet; once it has, the reply
// is read again before the save or the final command, until two reads agree. When they agree on
// another reply than the one the transfer went on with (two errors that cancel in its sum), what
// rests on it is done again: an upload reads what the panel's loops make it read, a download
// loads and sends its image again. A panel may answer a download with the Job Name and settings
// it has just been sent: that is the download's own doing, and nothing is done again.
TEST(NodeTransferOperation, ASystemReplyTakenBeforeTheLineShowedDamageIsReadAgainBeforeTheEnd) {
  const panelsim::SystemRecord panel = PanelRecord(kNode, kLoops2And5);
  // Two errors that cancel in the sum made loop 5 look uninstalled.
  const panelsim::SystemRecord spoilt = PanelRecord(kNode, 0x02);
  panelsim::SystemRecord holdsTheDownload = panel;
  holdsTheDownload.jobName = "CEDAR HILL MALL N005";
  struct Case {
    const char* name;
    uint32_t kind;
    panelsim::SystemRecord firstRead;
    panelsim::SystemRecord readAgain;
    bool doneAgain;
  };
  const Case cases[] = {
      {"upload, the reply read whole", kTransferKindUpload, panel, panel, false},
      {"upload, the reply spoilt", kTransferKindUpload, spoilt, panel, true},
      {"download, the reply read whole", kTransferKindDownload, panel, panel, false},
      {"download, the reply spoilt", kTransferKindDownload, spoilt, panel, true},
      {"download, the panel answers with what it was sent", kTransferKindDownload, panel, holdsTheDownload, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool upload = c.kind == kTransferKindUpload;
    TransferRig r;
    r.Start(c.kind);
    r.AnswerSystem(c.firstRead);
    r.f.loop.RunPending();
    r.op->OnDataStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);  // the line shows damage
    if (upload) {
      r.ServeUpload();
    } else {
      r.SendAllBlocks();
    }
    ASSERT_EQ(r.op->GetState(), upload ? State::kUploadConfirmingSystem : State::kDownloadConfirmingSystem);
    EXPECT_EQ(r.log.Count(xldr_text::kConfirmingSystemInfo), 1u);
    ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame[1] == 0x42; }, 30s));
    r.AnswerSystem(c.readAgain);
    if (panelsim::systemReplyMessage(c.readAgain) != panelsim::systemReplyMessage(c.firstRead)) {
      // Two reads that differ: a third.
      ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.Last().frame[1] == 0x42; }, 1s));
      r.AnswerSystem(c.readAgain);
    }
    const uint32_t differs = upload ? xldr_text::kSystemInfoDiffers : xldr_text::kDownloadSystemInfoDiffers;
    EXPECT_EQ(r.log.Count(differs), c.doneAgain ? 1u : 0u);
    if (c.doneAgain) {
      r.f.loop.RunPending();
      if (upload) {
        r.ServeUpload();
      } else {
        ASSERT_EQ(r.op->GetState(), State::kDownloadSending);
        r.SendAllBlocks();
      }
    }
    ASSERT_NE(r.op->PanelSystem(), nullptr);
    EXPECT_NE(r.op->PanelSystem()->loopStyle[5], 0) << "loop 5 is installed";
    if (upload) {
      r.f.loop.RunPending();
      EXPECT_TRUE(r.op->IsIdle());
      EXPECT_TRUE(r.log.Count(xldr_res::kUploadDone) == 1u);
      EXPECT_EQ(std::count(r.database.calls.begin(), r.database.calls.end(), "SaveDevice 1 5"), 1);
      // The detector labels of loop 5, which only the reply read again has the upload read.
      EXPECT_EQ(r.ImageBlock({4, 0, 0x35, 0}), r.PanelBlock({4, 0, 0x35, 0}));
    } else {
      EXPECT_EQ(r.op->GetState(), State::kDownloadFinishing);
      // Loaded twice when the first reply was spoilt.
      EXPECT_EQ(std::count(r.database.calls.begin(), r.database.calls.end(), "LoadSystem"), c.doneAgain ? 2 : 1);
    }
  }
}

TEST(NodeTransferOperation, ANodeWithoutLoopsSavesNoDevices) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  r.AnswerSystem(PanelRecord(kNode, 0));
  r.ServeUpload();
  r.f.loop.RunPending();
  std::vector<std::string> expected = WithNumbered(
      {"Version", "Bind", "BeginSave", "RemoveNode 5", "SaveSystem", "SaveZone 1", "SaveZone 0", "SaveAnnunciators"},
      "SaveAnnunPoints", 1, 32);
  expected.push_back("EndSave keep");
  EXPECT_EQ(r.database.calls, expected);
  EXPECT_EQ(r.log.Count(xldr_res::kSavingDetectors), 0u);
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadDone);
}

// The first step that fails ends the save: what the rest of the chain would write could not make
// the file hold the panel's programming. The save is dropped and the upload ends as not saved.
TEST(NodeTransferOperation, TheFirstFailedSaveStepEndsTheSave) {
  const struct {
    const char* failing;
    std::vector<std::string> calls;
    uint32_t failureText;
  } cases[] = {
      {"RemoveNode 5", {"Version", "Bind", "BeginSave", "RemoveNode 5", "EndSave drop"}, xldr_res::kRemoveNodeFailed},
      {"SaveZone 1",
       {"Version", "Bind", "BeginSave", "RemoveNode 5", "SaveSystem", "SaveZone 1", "EndSave drop"},
       xldr_res::kSaveZonesFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    TransferRig r;
    r.database.failing = {c.failing, "SaveAnnunPoints 7"};
    r.Start(kTransferKindUpload);
    r.AnswerSystem(PanelRecord(kNode, 0));
    r.ServeUpload();
    r.f.loop.RunPending();
    EXPECT_TRUE(r.op->IsIdle());
    EXPECT_EQ(r.database.calls, c.calls);
    EXPECT_EQ(r.log.Count(c.failureText), 1u);
    EXPECT_EQ(r.log.Count(xldr_res::kSaveAnnunPointsFailed), 0u);
    EXPECT_EQ(r.log.Count(xldr_res::kSavingAnnunciators), 0u) << "no step is announced after the failure";
    ASSERT_GE(r.log.lines.size(), 3u);
    EXPECT_EQ(r.log.lines[r.log.lines.size() - 3].id, c.failureText);
    EXPECT_EQ(r.log.lines[r.log.lines.size() - 2].id, xldr_text::kUploadNotStored);
    EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadAborted);
  }
}

// An upload never says it is complete over a file that does not hold what the panel sent: a
// single failed step, the removal of the old rows included, or a commit that fails, and the
// file keeps the node as it was.
TEST(NodeTransferOperation, AnUploadIsCompleteOnlyWhenEverySaveStepAndTheCommitSucceeded) {
  const struct {
    const char* failing;
    const char* end;
    uint32_t failureText;
  } cases[] = {
      {"", "EndSave keep", 0},
      {"RemoveNode 5", "EndSave drop", xldr_res::kRemoveNodeFailed},
      {"SaveSystem", "EndSave drop", xldr_res::kSaveSystemFailed},
      {"SaveDiagnostics", "EndSave drop", xldr_res::kSaveDiagnosticsFailed},
      {"SaveDevice 2 5", "EndSave drop", xldr_res::kSaveModulesFailed},
      {"SaveZone 0", "EndSave drop", xldr_res::kSaveZonesFailed},
      {"SaveAnnunciators", "EndSave drop", xldr_res::kSaveAnnunciatorsFailed},
      {"SaveAnnunPoints 32", "EndSave drop", xldr_res::kSaveAnnunPointsFailed},
      {"EndSave keep", "EndSave keep", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    TransferRig r;
    r.database.failing = {c.failing};
    r.Start(kTransferKindUpload);
    panelsim::SystemRecord panel = PanelRecord();
    panel.improvedDiagnostics = true;
    r.AnswerSystem(panel);
    r.ServeUpload();
    r.f.loop.RunPending();
    ASSERT_TRUE(r.op->IsIdle());
    EXPECT_EQ(r.database.CallsStartingWith("EndSave"), std::vector<std::string>{c.end});
    const bool complete = std::string(c.failing).empty();
    EXPECT_EQ(r.log.Count(xldr_res::kUploadDone), complete ? 1u : 0u);
    if (complete) continue;
    if (c.failureText != 0) {
      EXPECT_EQ(r.log.Count(c.failureText), 1u);
    }
    ASSERT_GE(r.log.lines.size(), 2u);
    EXPECT_EQ(r.log.lines[r.log.lines.size() - 2].id, xldr_text::kUploadNotStored);
    EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadAborted);
  }
}

TEST(NodeTransferOperation, AnUploadOfTheDiagnosticsAloneKeepsTheNodesProgramming) {
  TransferRig r;
  r.Start(kTransferKindUpload, kFlagOnlyUploadDiagnosticInfo);
  panelsim::SystemRecord panel = PanelRecord();
  panel.improvedDiagnostics = true;
  r.AnswerSystem(panel);
  r.ServeUpload();
  r.f.loop.RunPending();
  EXPECT_EQ(r.database.calls,
            (std::vector<std::string>{"Version", "Bind", "BeginSave", "RemoveDiagnostics 5", "SaveDiagnostics",
                                      "EndSave keep"}));
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadDone);
}

TEST(NodeTransferOperation, AnUploadOfDiagnosticsFromAPanelWithoutThemIsRefused) {
  TransferRig r;
  r.Start(kTransferKindUpload, kFlagOnlyUploadDiagnosticInfo);
  r.AnswerSystem(PanelRecord());
  EXPECT_TRUE(r.op->IsIdle());
  EXPECT_EQ(r.log.Count(xldr_res::kNoImprovedDiagnostics), 1u);
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadAborted);
}

TEST(NodeTransferOperation, AnUploadThatCannotBindTheDatabaseDeletesNothing) {
  TransferRig r;
  r.database.bindResult = LEDGERIO_MGR_OPEN_FAILED;
  r.Start(kTransferKindUpload);
  r.AnswerSystem(PanelRecord());
  r.ServeUpload();
  r.f.loop.RunPending();
  EXPECT_EQ(r.database.calls, (std::vector<std::string>{"Version", "Bind"}));
  EXPECT_EQ(r.log.Count(xldr_res::kBindFailed), 1u);
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadAborted);
}

TEST(NodeTransferOperation, AbortingAReadingUploadTellsThePanelToStop) {
  TransferRig r;
  r.Start(kTransferKindUpload);
  r.AnswerSystem(PanelRecord());
  r.ExpectNextSendAfter(0ms);
  EXPECT_EQ(r.op->Abort(), XLDR_OP_STARTED);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x33, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kUploadAborted);
  EXPECT_EQ(r.op->Abort(), XLDR_OP_IDLE);
}

TEST(NodeTransferOperation, ADownloadLoadsEveryLoopAndAnnunciatorInChainOrder) {
  TransferRig r;
  r.Start(kTransferKindDownload);
  r.AnswerSystem(PanelRecord());
  EXPECT_EQ(r.op->GetState(), State::kDownloadLoading);
  r.f.loop.RunPending();
  std::vector<std::string> expected = WithNumbered({"Version", "LoadSystem"}, "LoadDevice 1", 1, 10);
  expected = WithNumbered(expected, "LoadDevice 2", 1, 10);
  expected.insert(expected.end(), {"LoadZone 1", "LoadZone 0", "LoadAnnunciators"});
  expected = WithNumbered(expected, "LoadAnnunPoints", 1, 32);
  EXPECT_EQ(r.database.calls, expected);
  EXPECT_EQ(r.op->GetState(), State::kDownloadSending);
  EXPECT_EQ(r.op->Image().VerifyIncompleteDnloadFlagBytes(), 0);  // the markers are in
  EXPECT_EQ(r.log.Ids(), (std::vector<uint32_t>{xldr_res::kDownloadBegins, xldr_res::kRequestingSystemInfo,
                                                xldr_res::kLoadingImage, xldr_res::kLoadingDetectors,
                                                xldr_res::kLoadingModules, xldr_res::kLoadingZones,
                                                xldr_res::kLoadingAnnunciators, xldr_res::kLoadingAnnunPoints,
                                                xldr_res::kSendingBlocks}));
}

TEST(NodeTransferOperation, ALoaderFailureEndsTheDownloadAndAConfigurationWarningDoesNot) {
  {
    TransferRig r;
    r.database.failing = {"LoadDevice 2 4"};
    r.Start(kTransferKindDownload);
    r.AnswerSystem(PanelRecord());
    r.f.loop.RunPending();
    EXPECT_EQ(r.database.calls.back(), "LoadDevice 2 4");
    EXPECT_EQ(r.log.Count(xldr_res::kLoadModulesFailed), 1u);
    EXPECT_EQ(r.log.lines.back().id, xldr_res::kDownloadAborted);
    EXPECT_EQ(r.link.sent.size(), 1u);
  }
  {
    TransferRig r;
    r.database.systemLoadResult = XLDR_PANEL_KIND_DIFFERS;
    r.Start(kTransferKindDownload);
    r.AnswerSystem(PanelRecord());
    r.f.loop.RunPending();
    EXPECT_EQ(r.log.Count(xldr_res::kConfigurationDiffers), 1u);
    EXPECT_EQ(r.op->GetState(), State::kDownloadSending);
  }
}

TEST(NodeTransferOperation, BlocksLeavePacedByTheMemoryTypeOfTheBlockToSend) {
  TransferRig r;
  r.StartDownloadToSending();
  std::map<uint8_t, int> paced;
  std::set<Address> sent = {BlockOf(r.link.Last().frame)};
  Address expectedNext = NextOf(r.link.Last().frame);
  Address last{};
  while (r.op->GetState() == State::kDownloadSending) {
    const size_t before = r.link.sent.size();
    const auto acknowledged = r.f.clock.now;
    r.Status(LINKBUS_STATUS_GOOD);
    if (r.op->GetState() != State::kDownloadSending) break;
    ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.sent.size() > before; }, 2s));
    const Bytes& frame = r.link.Last().frame;
    ASSERT_EQ(frame.size(), 138u);
    const Address block = BlockOf(frame);
    EXPECT_EQ(block, expectedNext);
    expectedNext = NextOf(frame);
    EXPECT_TRUE(sent.insert(block).second);  // each block once
    last = block;
    const auto waited = r.link.Last().at - acknowledged;
    const auto pacing = block.type == 3 ? 500ms : block.type == 4 ? 1100ms : 0ms;
    EXPECT_GE(waited, pacing);
    EXPECT_LE(waited, pacing + 10ms);
    ++paced[block.type];
  }
  EXPECT_EQ(expectedNext, (Address{0, 0, 0, 0}));  // the last block names no next one
  EXPECT_EQ(last, (Address{3, 0, 0x7B, 1}));  // the markers' block ends the download
  EXPECT_GT(paced[2], 0);
  EXPECT_GT(paced[3], 0);
  EXPECT_GT(paced[4], 0);
  EXPECT_EQ(sent.size(), r.op->BlockTotal());
  EXPECT_EQ(r.op->GetState(), State::kDownloadFinishing);
}

TEST(NodeTransferOperation, AFailedBlockGoesOutAgainAtOnceAndAnUnreportedOneAfter5000ms) {
  TransferRig r;
  r.StartDownloadToSending();
  const Bytes first = r.link.Last().frame;
  r.Status(LINKBUS_STATUS_BAD_REPLY);
  r.ExpectNextSendAfter(0ms);
  EXPECT_EQ(r.link.Last().frame, first);
  r.ExpectNextSendAfter(5000ms);
  EXPECT_EQ(r.link.Last().frame, first);
  EXPECT_EQ(r.op->BlocksDone(), 1u);
}

TEST(NodeTransferOperation, TheFinalCommandLeaves12000msAfterTheLastBlockAndTheMarkersEndTheDownload) {
  TransferRig r;
  r.StartDownloadToSending();
  r.SendAllBlocks();
  ASSERT_EQ(r.op->GetState(), State::kDownloadFinishing);
  EXPECT_EQ(r.log.Count(xldr_res::kAllBlocksSent), 1u);
  r.ExpectNextSendAfter(12000ms);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x61, 0x01}));
  r.ExpectNextSendAfter(5000ms);  // no status: again
  r.Status(LINKBUS_STATUS_NO_REPLY);
  r.ExpectNextSendAfter(0ms);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x61, 0x01}));
  EXPECT_EQ(r.log.Count(xldr_res::kSendingFinalCommand), 1u);
  r.Status(LINKBUS_STATUS_GOOD);
  // The panel holds the download once its markers read complete.
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x33, 3, 0, 0x7B, 0, 0x7B, 1}));
  EXPECT_FALSE(r.op->IsIdle());
  r.Status(LINKBUS_STATUS_GOOD);
  r.ServeBlockRequest();
  EXPECT_TRUE(r.op->IsIdle());
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kDownloadDone);
  EXPECT_EQ(r.log.lines.back().colour, LogColour::Progress);
  r.f.loop.RunFor(1000ms);
  EXPECT_EQ(r.f.owner.reports, (std::vector<bool>{true, false}));
}

// An acknowledge the link could not confirm may have been a stray: before the download ends,
// those blocks are read back from the panel, a run of them at a time, and those it does not hold
// go again; the final command then waits from the last block sent, and only markers that read
// complete end the download.
TEST(NodeTransferOperation, ADownloadEndsOnlyOnceThePanelHoldsItsUnconfirmedBlocksAndItsMarkers) {
  TransferRig r;
  r.StartDownloadToSending();
  // Two blocks that follow each other in one memory space, and one further on.
  const std::vector<panelsim::BlockAddress> unconfirmed = r.SendAllBlocks({10, 11, 40});
  ASSERT_EQ(r.op->GetState(), State::kDownloadReadingBack);
  ASSERT_EQ(unconfirmed.size(), 3u);
  ASSERT_FALSE(r.log.lines.empty());
  EXPECT_NE(r.log.lines.back().text.find("Reading back 3 blocks"), std::string::npos);
  EXPECT_EQ(r.RequestedRun(), (std::vector<panelsim::BlockAddress>{unconfirmed[0], unconfirmed[1]}));
  // The panel holds the first as sent, the second not.
  r.Status(LINKBUS_STATUS_GOOD);
  r.Deliver(r.ImageBlockReply(unconfirmed[0]));
  TransferRig::BlockBytes other{};
  other.fill(0x5A);
  r.Deliver(TransferRig::BlockReply(unconfirmed[1], other.data()));
  EXPECT_EQ(r.log.lines.back().colour, LogColour::Warning);
  EXPECT_NE(r.log.lines.back().text.find("PAGE=" + std::string(1, "0123456789ABCDEF"[unconfirmed[1].page >> 4])),
            std::string::npos);
  EXPECT_EQ(r.RequestedRun(), std::vector<panelsim::BlockAddress>{unconfirmed[2]});
  r.Status(LINKBUS_STATUS_GOOD);
  r.Deliver(r.ImageBlockReply(unconfirmed[2]));
  ASSERT_EQ(r.op->GetState(), State::kDownloadResending);
  r.ExpectNextSendAfter(0ms);
  const Address again = BlockOf(r.link.Last().frame);
  EXPECT_EQ(again, (Address{unconfirmed[1].memoryType, unconfirmed[1].bank, unconfirmed[1].page, unconfirmed[1].half}));

  r.Status(LINKBUS_STATUS_GOOD);
  ASSERT_EQ(r.op->GetState(), State::kDownloadFinishing);
  r.ExpectNextSendAfter(12000ms);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x61, 0x01}));
  r.Status(LINKBUS_STATUS_GOOD);
  // Markers that still read as those of an unfinished download: the final command again.
  EXPECT_EQ(r.RequestedRun().size(), 2u);
  r.Status(LINKBUS_STATUS_GOOD);
  for (const panelsim::BlockAddress& block : r.RequestedRun()) r.Deliver(r.ImageBlockReply(block));
  EXPECT_EQ(r.log.Count(xldr_text::kNotMarkedComplete), 1u);
  r.ExpectNextSendAfter(0ms);
  EXPECT_EQ(r.link.Last().frame, (Bytes{0x40, 0x61, 0x01}));
  EXPECT_FALSE(r.op->IsIdle());
  r.Status(LINKBUS_STATUS_GOOD);
  r.Status(LINKBUS_STATUS_GOOD);
  r.ServeBlockRequest();
  EXPECT_TRUE(r.op->IsIdle());
  EXPECT_EQ(r.log.lines.back().id, xldr_res::kDownloadDone);
}

// On a line that has shown damage, a block read back as it was sent is taken on that one read only
// where the run had it due: an answer that names a block ahead may be the due one, its address
// spoilt with the sum holding, and two blocks alike would pass for each other.
TEST(NodeTransferOperation, ABlockReadBackAheadOfItsPlaceIsReadAgain) {
  TransferRig r;
  r.StartDownloadToSending();
  r.op->OnDataStatus(0, 0, LINKBUS_STATUS_BAD_REPLY);  // a poll's answer: the line shows damage
  const std::vector<panelsim::BlockAddress> unconfirmed = r.SendAllBlocks({10, 11});
  ASSERT_EQ(r.op->GetState(), State::kDownloadReadingBack);
  ASSERT_EQ(r.RequestedRun(), unconfirmed);
  r.Status(LINKBUS_STATUS_GOOD);
  r.Deliver(r.ImageBlockReply(unconfirmed[1]));  // where the first was due
  EXPECT_EQ(r.RequestedRun(), unconfirmed) << "both read again";
  r.Status(LINKBUS_STATUS_GOOD);
  for (const panelsim::BlockAddress& block : unconfirmed) r.Deliver(r.ImageBlockReply(block));
  EXPECT_NE(r.op->GetState(), State::kDownloadReadingBack);
  for (const auto& line : r.log.lines) EXPECT_EQ(line.text.find("sending it again"), std::string::npos) << line.text;
}

TEST(NodeTransferOperation, APauseHoldsTheBlocksFor40000msOrUntilTheNextStatus) {
  {
    TransferRig r;
    r.StartDownloadToSending();
    r.Status(LINKBUS_STATUS_GOOD);
    r.Deliver({0x40, 0x35, 0x01, 0, 0, 0, 0});
    EXPECT_EQ(r.op->GetState(), State::kDownloadPaused);
    r.Status(LINKBUS_STATUS_GOOD);  // statuses wait too
    r.ExpectNextSendAfter(40010ms);   // the pump that ends the pause, then the next
    EXPECT_EQ(r.op->GetState(), State::kDownloadSending);
  }
  {
    TransferRig r;
    r.StartDownloadToSending();
    r.Status(LINKBUS_STATUS_GOOD);
    r.Deliver({0x40, 0x35, 0x01, 0, 0, 0, 0});
    r.f.loop.RunFor(3000ms);
    const Bytes current = r.link.Last().frame;
    r.Deliver({0x40, 0x35, 0x00, 0, 0, 0, 0});
    r.ExpectNextSendAfter(0ms);
    EXPECT_NE(r.link.Last().frame, current);
  }
}

TEST(NodeTransferOperation, ARestartSendsTheFirstBlockAgain) {
  struct Case {
    uint8_t flags;
    uint32_t text;
    State::State state;
  };
  const Case cases[] = {{0x04, xldr_res::kRestartA, State::kDownloadSending},
                        {0x08, xldr_res::kRestartB, State::kDownloadSending},
                        {0x10, xldr_res::kRestartC, State::kDownloadSending},
                        {0x05, xldr_res::kRestartA, State::kDownloadPaused},
                        {0x1E, xldr_res::kRestartA, State::kDownloadSending}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.flags});
    TransferRig r;
    r.StartDownloadToSending();
    const Bytes first = r.link.Last().frame;
    for (int i = 0; i < 20; ++i) {
      const size_t before = r.link.sent.size();
      r.Status(LINKBUS_STATUS_GOOD);
      ASSERT_TRUE(r.f.loop.RunUntil([&] { return r.link.sent.size() > before; }, 2s));
    }
    r.Deliver({0x40, 0x35, c.flags, 0, 0, 0, 0});
    EXPECT_EQ(r.log.lines.back().id, c.text);
    EXPECT_EQ(r.log.lines.back().colour, LogColour::Error);
    EXPECT_EQ(r.op->GetState(), c.state);
    r.Status(LINKBUS_STATUS_GOOD);  // late, for the block sent before the restart
    r.ExpectNextSendAfter(c.state == State::kDownloadPaused ? 40010ms : 0ms);
    EXPECT_EQ(r.link.Last().frame, first);
  }
}

TEST(NodeTransferOperation, ResendFromABlockInsideTheDownloadMovesTheProgressThere) {
  // The block sent before the panel's answer is still on its way; its acknowledge comes after
  // the status or before it.
  for (const bool acknowledgedFirst : {false, true}) {
    SCOPED_TRACE(acknowledgedFirst ? "acknowledge first" : "status first");
    TransferRig r;
    r.StartDownloadToSending();
    if (acknowledgedFirst) r.Status(LINKBUS_STATUS_GOOD);
    r.Deliver({0x40, 0x35, 0x02, 4, 0, 0x63, 1});
    EXPECT_EQ(r.op->GetState(), State::kDownloadSending);
    const uint32_t named = r.op->BlocksDone();
    // An acknowledge after the status, and a poll's, count for no block.
    if (!acknowledgedFirst) r.Status(LINKBUS_STATUS_GOOD);
    r.op->OnDataStatus(0, 0, LINKBUS_STATUS_GOOD);
    EXPECT_EQ(r.op->BlocksDone(), named);
    r.ExpectNextSendAfter(0ms);
    EXPECT_EQ(BlockOf(r.link.Last().frame), (Address{4, 0, 0x63, 1}));
    EXPECT_EQ(NextOf(r.link.Last().frame), (Address{4, 0, 0x64, 0}));
    const uint32_t index = r.op->BlocksDone();
    EXPECT_GT(index, 1u);
    EXPECT_LT(index, r.op->BlockTotal());
    r.Status(LINKBUS_STATUS_GOOD);
    EXPECT_EQ(r.op->BlocksDone(), index + 1);
  }
}

TEST(NodeTransferOperation, ResendFromABlockOutsideTheDownloadEndsItForGood) {
  TransferRig r;
  r.StartDownloadToSending();
  r.Deliver({0x40, 0x35, 0x02, 2, 1, 0x02, 0});  // the diagnostics area: uploaded only
  const size_t n = r.log.lines.size();
  EXPECT_EQ(r.log.lines[n - 2].text,
            FormatWithText(LoadXldrText(xldr_res::kBlockNotInTable, TextSource::Resource),
                           "QB=02, BANK=01, PAGE=02, HALFPAGE=00."));
  EXPECT_EQ(r.log.lines[n - 2].colour, LogColour::Progress);
  EXPECT_EQ(r.log.lines[n - 1].id, xldr_res::kDownloadAborted);
  EXPECT_TRUE(r.op->IsIdle());
  // A status still on its way for the last block does not take the download up again.
  const size_t sent = r.link.sent.size();
  r.Status(LINKBUS_STATUS_GOOD);
  r.f.loop.RunFor(30000ms);
  EXPECT_TRUE(r.op->IsIdle());
  EXPECT_EQ(r.link.sent.size(), sent);
  EXPECT_EQ(r.f.manager.ActiveCount(), 0);
}

// A per-user data folder of the test's own (`dataHome`, or a fresh one), where archives go.
class ScopedDataFolder {
public:
  explicit ScopedDataFolder(const std::string& dataHome) {
    std::string pattern = (fs::temp_directory_path() / "xldr-archive-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    const char* previous = std::getenv("XDG_DATA_HOME");
    previous_ = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", dataHome.empty() ? folder.c_str() : dataHome.c_str(), 1);
  }
  ~ScopedDataFolder() {
    ::setenv("XDG_DATA_HOME", previous_.c_str(), 1);
    fs::remove_all(folder);
  }
  fs::path folder;

private:
  std::string previous_;
};

TEST(NodeTransferOperation, DiagnosticImagesAreArchivedBeforeTheBlocksGoOutOrTheUploadIsSaved) {
  for (const uint32_t kind : {kTransferKindDownload, kTransferKindUpload}) {
    SCOPED_TRACE(kind);
    ScopedDataFolder data("");
    TransferRig r;
    r.Start(kind, kFlagCreateDiagnosticImages);
    r.AnswerSystem(PanelRecord());
    r.ServeUpload();
    r.f.loop.RunPending();
    const uint32_t next = kind == kTransferKindUpload ? xldr_res::kSavingUpload : xldr_res::kSendingBlocks;
    const auto at = std::find_if(r.log.lines.begin(), r.log.lines.end(),
                                 [&](const RecordingLog::Line& line) { return line.id == next; });
    ASSERT_NE(at, r.log.lines.begin());
    ASSERT_NE(at, r.log.lines.end());
    const std::string prefix = (data.folder / "prolarch" / "Debug Archives").string() + "/N005_";
    const std::string& line = (at - 1)->text;
    ASSERT_NE(line.find(prefix), std::string::npos) << line;
    EXPECT_EQ((at - 1)->colour, LogColour::Progress);
    const std::string path = line.substr(line.find(prefix));
    EXPECT_EQ(fs::file_size(path), NONVOL_IMAGE_QX7391::kImageSize);
  }
}

TEST(NodeTransferOperation, AnArchiveThatCannotBeWrittenIsLoggedAndTheTransferGoesOn) {
  ScopedDataFolder data("/proc/no-such-folder");
  TransferRig r;
  r.Start(kTransferKindDownload, kFlagCreateDiagnosticImages);
  r.AnswerSystem(PanelRecord());
  r.f.loop.RunPending();
  EXPECT_EQ(r.log.Count(xldr_res::kArchiveNotWritten), 1u);
  EXPECT_EQ(r.op->GetState(), State::kDownloadSending);
}
}  // namespace
