#pragma once
#include <gtest/gtest.h>

#include <prolarch/xldr/node_transfer_operation.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "manager_fixture.h"
#include "panel_node.h"
#include "panelsim/frames.h"
#include "panelsim/memory_image.h"
#include "panelsim/system_record.h"
#include "recording_log.h"
#include "transfer_fakes.h"

// One node transfer on a fake clock: the scheduler, a recording link, a scripted database,
// and a panel memory to serve uploads from.
struct TransferRig {
  ManagerFixture f;
  RecordingSender link{f.clock};
  RecordingLog log;
  FakeDatabase database;
  // Counts what the operation tells of its answers into failure lines, as the program does.
  LinkCallbacks answers{log, link};
  std::unique_ptr<NodeTransferOperation> op =
      std::make_unique<NodeTransferOperation>(f.manager, kNode, link, log, database, database, answers);
  panelsim::MemoryImage panel = SeededPanel();
  std::string databasePath = "/tmp/site.mdb";

  // Every byte a function of its place; the markers of a completed download set.
  static panelsim::MemoryImage SeededPanel() {
    panelsim::MemoryImage memory;
    const std::pair<uint8_t, uint8_t> spaces[] = {{2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
    for (const auto& [type, bank] : spaces) memory.write(type, bank, 0, SeedBytes(type, bank));
    const uint8_t complete = 0xEF;
    memory.write(3, 0, 0x7B1D, std::span(&complete, 1));
    memory.write(3, 0, 0x7B80, std::span(&complete, 1));
    return memory;
  }

  void Submit(uint32_t kind, uint32_t flags = 0) {
    answers.SetCurrentOperation(op.get(), kNode);
    XldrRequest request;
    request.entries.push_back({op.get(), kNode});
    request.transferKind = kind;
    request.flags = flags;
    request.databasePath = databasePath;
    ASSERT_EQ(f.manager.SubmitXldr(request), XLDR_MGR_OK);
  }

  // Submits and runs the tick that starts the operation.
  void Start(uint32_t kind, uint32_t flags = 0) {
    Submit(kind, flags);
    f.loop.RunFor(std::chrono::milliseconds(1000));
  }

  void Deliver(Bytes message) {
    const Bytes frame = panelsim::appendChecksum(std::move(message));
    KVN_MESSAGE record;
    record.length = static_cast<uint32_t>(frame.size());
    std::copy(frame.begin(), frame.end(), record.data);
    op->OnMessage(&record);
  }

  // The link's status for the last message sent.
  void Status(unsigned char status) { op->OnDataStatus(0, link.Last().sequence, status); }

  void AnswerSystem(const panelsim::SystemRecord& record) {
    Status(0);
    Deliver(panelsim::systemReplyMessage(record));
  }

  // Waits for the next message and checks that it left `wait` after now, to the pump's 10 ms.
  void ExpectNextSendAfter(MonotonicClock::Duration wait) {
    using namespace std::chrono_literals;
    const size_t before = link.sent.size();
    const auto from = f.clock.now;
    ASSERT_TRUE(f.loop.RunUntil([&] { return link.sent.size() > before; }, wait + 1s));
    const auto waited = link.sent[before].at - from;
    EXPECT_GE(waited, wait);
    EXPECT_LE(waited, wait + 10ms);
  }

  using BlockBytes = std::array<uint8_t, panelsim::kBlockSize>;

  BlockBytes PanelBlock(const panelsim::BlockAddress& block) const {
    BlockBytes data{};
    panel.readBlock(block, data);
    return data;
  }

  // The block as the operation's image holds it: what an upload read, what a download sent.
  BlockBytes ImageBlock(const panelsim::BlockAddress& block) const {
    NONVOL_BLOCK_DATA image;
    image.memoryType = block.memoryType;
    image.bank = block.bank;
    image.page = block.page;
    image.half = block.half;
    op->Image().GetNonVolBlockFromBuffer(&image);
    BlockBytes data{};
    std::copy(image.data, image.data + data.size(), data.begin());
    return data;
  }

  Bytes BlockReply(const panelsim::BlockAddress& block) const { return BlockReply(block, PanelBlock(block).data()); }
  Bytes ImageBlockReply(const panelsim::BlockAddress& block) const {
    return BlockReply(block, ImageBlock(block).data());
  }

  static Bytes BlockReply(const panelsim::BlockAddress& block, const uint8_t* data) {
    Bytes reply = {0x40, 0x34, block.memoryType, block.bank, block.page, block.half};
    reply.insert(reply.end(), data, data + panelsim::kBlockSize);
    return reply;
  }

  // The blocks the last block request asks for, in order.
  std::vector<panelsim::BlockAddress> RequestedRun() const {
    const Bytes request = link.Last().frame;
    EXPECT_EQ(request.size(), 8u);
    EXPECT_EQ(request[1], 0x33);
    std::vector<panelsim::BlockAddress> run;
    if (request.size() != 8u) return run;
    panelsim::BlockAddress block{request[2], request[3], request[4], request[5]};
    const panelsim::BlockAddress last{request[2], request[3], request[6], request[7]};
    for (;;) {
      run.push_back(block);
      if (block == last || run.size() > 512) return run;
      if (block.half == 1) ++block.page;
      block.half ^= 1;
    }
  }

  // Answers the last block request as the panel does: every block of the run, in order,
  // the first one twice when asked.
  void ServeBlockRequest(bool duplicateFirst = false) {
    bool first = true;
    for (const panelsim::BlockAddress& block : RequestedRun()) {
      Deliver(BlockReply(block));
      if (first && duplicateFirst) Deliver(BlockReply(block));
      first = false;
    }
  }

  // Serves block requests until the operation has read everything; the first block twice.
  void ServeUpload() {
    using namespace std::chrono_literals;
    size_t served = 0;  // the number of messages sent when the last request was served
    for (int requests = 0; op->GetState() == NodeTransferOperation::kUploadReading && requests < 1000; ++requests) {
      ASSERT_TRUE(f.loop.RunUntil([&] { return link.sent.size() > served && link.Last().frame.size() == 8; }, 30s));
      served = link.sent.size();
      Status(0);
      ServeBlockRequest(requests == 0);
    }
  }

  // Runs a download from its start to its first block message.
  void StartDownloadToSending(uint16_t loops = kLoops2And5) {
    Start(kTransferKindDownload);
    AnswerSystem(PanelRecord(kNode, loops));
    f.loop.RunPending();
    ASSERT_EQ(op->GetState(), NodeTransferOperation::kDownloadSending);
    ExpectNextSendAfter(MonotonicClock::Duration::zero());
  }

  // Acknowledges block after block until the last one has been acknowledged; the blocks of the
  // ordinals in `unconfirmed` (from 0) get acknowledges the link could not confirm. Returns those
  // blocks.
  std::vector<panelsim::BlockAddress> SendAllBlocks(const std::set<int>& unconfirmed = {}) {
    using namespace std::chrono_literals;
    std::vector<panelsim::BlockAddress> blocks;
    for (int n = 0; op->GetState() == NodeTransferOperation::kDownloadSending && n < 5000; ++n) {
      const size_t before = link.sent.size();
      const Bytes& frame = link.Last().frame;
      const bool confirmed = !unconfirmed.contains(n);
      if (!confirmed) blocks.push_back({frame[2], frame[3], frame[4], frame[5]});
      Status(confirmed ? LINKBUS_STATUS_GOOD : LINKBUS_STATUS_GOOD_UNCONFIRMED);
      if (op->GetState() != NodeTransferOperation::kDownloadSending) break;
      EXPECT_TRUE(f.loop.RunUntil([&] { return link.sent.size() > before; }, 2s));
    }
    return blocks;
  }
};

inline std::vector<std::string> WithNumbered(std::vector<std::string> head, const std::string& call, int first,
                                             int last) {
  for (int i = first; i <= last; ++i) head.push_back(call + " " + std::to_string(i));
  return head;
}
