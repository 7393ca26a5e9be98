#include <prolarch/xldr/node_transfer_operation.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/platform/debug_window.h>
#include <prolarch/qx7391/memory_block_messages.h>
#include <prolarch/qx7391/programming_messages.h>
#include <prolarch/qx7391/read_messages.h>
#include <prolarch/qx7391/received_reply.h>
#include <prolarch/xldr/download_system_check.h>
#include <prolarch/xldr/link_callbacks.h>
#include <prolarch/xldr/node_database.h>
#include <prolarch/xldr/own_strings.h>
#include <prolarch/xldr/resource_ids.h>
#include <prolarch/xldr/transfer_manager.h>

using namespace std::chrono_literals;

namespace {
// Until the link reports the frame's status.
constexpr auto kStatusTimeout = 5000ms;
// After a good status, for the panel's answer.
constexpr auto kAnswerTimeout = 20000ms;
// Between the blocks of a run: the panel sends one a poll, so a longer gap means that the run has
// ended, its last block lost on the way.
constexpr auto kRunGap = 5000ms;
// After the last block, before the final command.
constexpr auto kFinalCommandDelay = 12000ms;
constexpr auto kPauseTimeout = 20000ms;
// The most polls the panel may acknowledge with nothing to send while an answer is due, before
// it is taken to send none, for a panel slow to begin.
constexpr uint32_t kMostIdlePolls = 32;

constexpr uint16_t kSystemReply = 0x4052;
constexpr uint16_t kMemoryBlockReply = 0x4034;
constexpr uint16_t kDownloadStatusReply = 0x4035;

constexpr uint8_t kLoops = 10;
constexpr uint8_t kAnnunciators = 32;
constexpr uint8_t kDetectors = 1;
constexpr uint8_t kModules = 2;

constexpr uint32_t kUploadKinds = 0x70;
constexpr uint32_t kDownloadKinds = 0x20006;

// How long the panel needs before the next block, by the memory type it lies in.
MonotonicClock::Duration PacingFor(uint8_t memoryType) {
  switch (memoryType) {
    case 3:
      return 500ms;
    case 4:
      return 1100ms;
    default:
      return 0ms;
  }
}

bool Succeeded(XLDR_ERR result) { return result == XLDR_SUCCESS; }

// The link sent the message and the panel acknowledged it, confirmed or not.
bool Acknowledged(unsigned char status) {
  return status == LINKBUS_STATUS_GOOD || status == LINKBUS_STATUS_GOOD_UNCONFIRMED;
}

// "QB=.., BANK=.., PAGE=.., HALFPAGE=..": a block as the log names it.
std::string BlockText(const NONVOL_BLOCK_DATA& block) {
  char text[64];
  std::snprintf(text, sizeof text, "QB=%02X, BANK=%02X, PAGE=%02X, HALFPAGE=%02X.", block.memoryType, block.bank,
                block.page, block.half);
  return text;
}

// A system reply as the transfer keeps it (the bytes after its code, without its sum), decoded: it
// decoded when it came.
QX7391_SYSTEM_DATA DecodedSystemReply(std::span<const uint8_t> reply) {
  QX7391_SYSTEM_DATA system;
  QX7391_SYSTEM_MESSAGE::Decode(reply.data(), static_cast<uint32_t>(reply.size() + 2), &system);
  return system;
}

NONVOL_BLOCK_DATA CurrentBlock(const NONVOL_RANGE_MGR_QX7391& ranges) {
  NONVOL_BLOCK_DATA block;
  ranges.GetCurrentNonvolBlockPtrs(0, block.memoryType, block.bank, block.page, block.half);
  return block;
}
}  // namespace

NodeTransferOperation::NodeTransferOperation(TransferManager& manager, uint8_t node, LinkSender& link,
                                             TransferLog& log, TransferDatabase& database, ImageDatabase& tables,
                                             AwaitedAnswers& answers)
    : TransferOperation(manager, node),
      link_(link),
      log_(log),
      database_(database),
      tables_(tables),
      answers_(answers),
      image_(std::make_unique<NONVOL_IMAGE_QX7391>()) {}

NodeTransferOperation::~NodeTransferOperation() = default;

void NodeTransferOperation::Log(uint32_t id, LogColour colour) const {
  log_.LogId(id, TextSource::Resource, colour, node_);
}

void NodeTransferOperation::Send(const USER_DATA& message) {
  lastSequence_ = link_.DataRequest(message);
  deadline_ = Now() + kStatusTimeout;
  answerDue_ = false;
  idlePolls_ = 0;
}

void NodeTransferOperation::AwaitedAnswerTaken() {
  answers_.Taken();
  // A panel that answered at the first poll begins at once: the allowance for one slow to begin
  // goes back to its start.
  if (idlePolls_ == 0) idlePollsAllowed_ = kIdlePolls;
  idlePolls_ = 0;
}

void NodeTransferOperation::OnNothingSent() {
  const bool system = AwaitsSystemReply();
  if (!answerDue_ || (!system && !(run_ && ReadsRuns())) || ++idlePolls_ < idlePollsAllowed_) return;
  // The panel acknowledges polls and sends nothing: it took the request for another (heard it
  // damaged, the sum holding), or the run has ended with its last blocks lost. It is asked again
  // at once rather than after the answer's whole time; a panel slower to begin gets more polls.
  idlePollsAllowed_ = std::min(2 * idlePollsAllowed_, kMostIdlePolls);
  answers_.Missing();
  if (system) {
    answerDue_ = false;
    deadline_ = Now();
  } else {
    AskForTheNextRun();
  }
}

void NodeTransferOperation::PostStep(uint32_t message, int32_t lParam) {
  manager_.PostStep(message, this, lParam);
}

XLDR_OP_RESULT NodeTransferOperation::InitXldrOperation(uint32_t operationType, uint8_t, uint8_t, uint32_t flags) {
  if (state_ != kIdle) return XLDR_OP_NOT_IDLE;
  finalCommandLogged_ = false;
  flags_ = flags;
  switch (operationType) {
    case 4:
    case 6:
      return Start(false);
    case 32:
    case 48:
      return Start(true);
    default:
      return XLDR_OP_UNKNOWN_TYPE;
  }
}

XLDR_OP_RESULT NodeTransferOperation::Start(bool upload) {
  upload_ = upload;
  manager_.CountActive(1);
  slot_ = manager_.TakeDisplaySlot(this);
  aborted_ = false;
  blocksDone_ = 1;
  blockTotal_ = 100;
  manager_.RefreshSlotStatus(slot_);
  manager_.RefreshSlotProgress(slot_);
  Log(upload ? xldr_res::kUploadBegins : xldr_res::kDownloadBegins, LogColour::Progress);
  state_ = upload ? kUploadAwaitingSystem : kDownloadAwaitingSystem;

  int16_t version = 0;
  const LEDGERIO_MGR_ERR result = database_.GetDatabaseVersion(version, manager_.DatabasePath());
  if (result == LEDGERIO_MGR_SUCCESS && version >= 1) {
    Log(xldr_res::kRequestingSystemInfo, LogColour::Progress);
    Send(QX7391_SYSTEM_MESSAGE(!upload));
    return XLDR_OP_STARTED;
  }
  if (result == LEDGERIO_MGR_SUCCESS || result == LEDGERIO_MGR_ROW_MISSING) {
    Log(xldr_res::kVersionTooOld, LogColour::Error);
    Abort();
    return XLDR_OP_VERSION_UNSUPPORTED;
  }
  Log(xldr_res::kVersionReadFailed, LogColour::Error);
  Abort();
  return XLDR_OP_VERSION_UNREADABLE;
}

void NodeTransferOperation::Pump() {
  if (Now() < deadline_) return;
  // The panel acknowledged the request and its answer did not come in its time.
  if (std::exchange(answerDue_, false)) answers_.Missing();
  switch (state_) {
    case kUploadAwaitingSystem:
    case kUploadConfirmingSystem:
    case kDownloadAwaitingSystem:
    case kDownloadConfirmingSystem:
      Send(QX7391_SYSTEM_MESSAGE(!upload_));
      return;
    case kDownloadSending:
      SendCurrentBlock();
      return;
    case kUploadReading:
    case kDownloadReadingBack:
    case kDownloadCheckingMarkers:
      AskForTheNextRun();
      return;
    case kDownloadResending:
      SendBlockAgain();
      return;
    case kDownloadPaused:
      // The pause lasts until 20000 ms past its deadline; the next pump sends again.
      if (Now() >= deadline_ + kPauseTimeout) state_ = kDownloadSending;
      return;
    case kDownloadFinishing:
      if (!finalCommandLogged_) {
        Log(xldr_res::kSendingFinalCommand, LogColour::Progress);
        finalCommandLogged_ = true;
      }
      Send(QX7391_SYSTEM_COMMAND(QX7391_SYSTEM_COMMAND::kEndDownload));
      return;
    default:
      return;
  }
}

void NodeTransferOperation::OnDataStatus(unsigned char, uint32_t sequence, unsigned char status) {
  // A damaged answer, whichever cycle it ended: the line's sum may pass errors too.
  if (status == LINKBUS_STATUS_BAD_REPLY) LineShowedDamage();
  // A poll's status carries sequence 0, which is also what the operation holds when no message of
  // its own awaits a status: a poll's answer never counts for a message.
  if (lastSequence_ == 0 || sequence != lastSequence_) {
    // A poll's answer: damaged (or a reply with a byte too many or too few), or an acknowledge.
    if (sequence == 0 && status == LINKBUS_STATUS_BAD_REPLY) OnDamagedAnswer();
    if (sequence == 0 && Acknowledged(status)) OnNothingSent();
    return;
  }
  const bool acknowledged = Acknowledged(status);
  switch (state_) {
    case kUploadAwaitingSystem:
    case kUploadConfirmingSystem:
    case kUploadReading:
    case kDownloadAwaitingSystem:
    case kDownloadConfirmingSystem:
    case kDownloadReadingBack:
    case kDownloadCheckingMarkers:
      // A bad status sends again at once; after a good one the answer has its own time.
      deadline_ = acknowledged ? Now() + kAnswerTimeout : Now();
      answerDue_ = acknowledged;
      return;
    case kDownloadSending:
      if (!acknowledged) {
        deadline_ = Now();
        return;
      }
      answers_.Taken();
      // An acknowledge the link could not confirm may have been a stray: the panel is asked
      // for the block before the download ends.
      if (status == LINKBUS_STATUS_GOOD_UNCONFIRMED) readBack_.Add(CurrentBlock(ranges_));
      OnBlockSent();
      return;
    case kDownloadResending:
      if (!acknowledged) {
        deadline_ = Now();
        return;
      }
      answers_.Taken();
      OnBlockSentAgain(status == LINKBUS_STATUS_GOOD);
      return;
    case kDownloadFinishing:
      if (!acknowledged) {
        deadline_ = Now();
        return;
      }
      answers_.Taken();
      BeginCheckingMarkers();
      return;
    default:
      return;
  }
}

void NodeTransferOperation::OnMessage(const KVN_MESSAGE* frame) {
  QX7391_RECEIVED_REPLY reply;
  if (!reply.Read(frame)) return;
  if (reply.code == kSystemReply && AwaitsSystemReply()) {
    OnSystemReply(reply.payload, reply.frameLength);
  } else if (reply.code == kMemoryBlockReply && ReadsRuns()) {
    OnRunBlock(reply.payload, reply.frameLength);
  } else if (reply.code == kDownloadStatusReply && (state_ == kDownloadSending || state_ == kDownloadPaused)) {
    OnDownloadStatus(reply.payload, reply.frameLength);
  }
}

void NodeTransferOperation::LineShowedDamage() {
  if (damageShown_) return;
  damageShown_ = true;
  reads_.LineShowedDamage();
}

bool NodeTransferOperation::AwaitsSystemReply() const {
  return state_ == kUploadAwaitingSystem || state_ == kUploadConfirmingSystem || state_ == kDownloadAwaitingSystem ||
         state_ == kDownloadConfirmingSystem;
}

bool NodeTransferOperation::ReadsRuns() const {
  return state_ == kUploadReading || state_ == kDownloadReadingBack || state_ == kDownloadCheckingMarkers;
}

void NodeTransferOperation::OnDamagedAnswer() {
  LineShowedDamage();
  if (!answerDue_) return;
  if (AwaitsSystemReply()) {
    // Nothing but the reply was due: it came damaged (and counted so), and is asked for again at
    // once.
    deadline_ = Now();
    answerDue_ = false;
  } else if (ReadsRuns() && run_) {
    run_->Damaged();
    if (run_->Ended()) {
      AskForTheNextRun();
    } else {
      deadline_ = Now() + kRunGap;
    }
  }
}

// A reply of another length than its own lost or gained a byte on the line: it is as damaged as
// one with a bad checksum.
void NodeTransferOperation::OnSystemReply(const unsigned char* payload, uint32_t length) {
  QX7391_SYSTEM_DATA decoded;
  if (!QX7391_SYSTEM_MESSAGE::Decode(payload, length, &decoded)) {
    DEBUG_WINDOW::AddToWindow("System information reply of %d bytes ignored.", static_cast<int32_t>(length));
    OnDamagedAnswer();
    return;
  }
  AwaitedAnswerTaken();
  const std::vector<uint8_t> reply(payload, payload + (length - 2));
  const Readings::Agreement agreement =
      damageShown_ ? Readings::Agreement::Needed : Readings::Agreement::OneRead;
  if (!systemReads_.Add(reply, agreement)) {
    // To be agreed with: asked for again at once.
    deadline_ = Now();
    answerDue_ = false;
    return;
  }
  if (state_ == kUploadConfirmingSystem || state_ == kDownloadConfirmingSystem) {
    OnSystemConfirmed();
    return;
  }
  AcceptSystem(reply);
}

void NodeTransferOperation::AcceptSystem(const std::vector<uint8_t>& reply) {
  systemUsed_ = reply;
  system_ = std::make_unique<QX7391_SYSTEM_DATA>(DecodedSystemReply(reply));
  const bool nodeMatches = system_->node == node_ || system_->node == 0 || system_->qb5512Installed != 0;
  if (!nodeMatches) {
    log_.LogId(xldr_text::kNodeMismatch, TextSource::Own, LogColour::Error, node_);
    Abort();
    return;
  }
  if (upload_ && (flags_ & kFlagOnlyUploadDiagnosticInfo) != 0 && system_->improvedDiagnosticsPresent == 0) {
    Log(xldr_res::kNoImprovedDiagnostics, LogColour::Error);
    Abort();
    return;
  }
  system_->networkId = 0;
  system_->node = node_;
  nodeType_ = system_->qx7391Database == 1 ? KELVA_NODE_QX7391 : KELVA_NODE_QZ1190;
  for (uint8_t loop = 1; loop <= kLoops; ++loop) loopInstalled_[loop - 1] = system_->loopStyle[loop] != 0;
  if (upload_) {
    BeginReading();
  } else {
    BeginLoading();
  }
}

bool NodeTransferOperation::SystemNeedsConfirming() const {
  return damageShown_ && systemReads_.TakenOnOneRead();
}

void NodeTransferOperation::BeginConfirmingSystem() {
  state_ = upload_ ? kUploadConfirmingSystem : kDownloadConfirmingSystem;
  systemReads_.Unconfirm();
  log_.LogId(xldr_text::kConfirmingSystemInfo, TextSource::Own, LogColour::Progress, node_);
  deadline_ = Now();
}

bool NodeTransferOperation::AgreesWithTheReplyUsed(std::span<const uint8_t> agreed) const {
  // An upload saves the whole reply; a download may have changed what it does not rest on.
  if (upload_) return std::ranges::equal(agreed, systemUsed_);
  return DownloadRestsOnTheSame(DecodedSystemReply(systemUsed_), DecodedSystemReply(agreed),
                                image_->GetNodeSystemInfo(), node_);
}

void NodeTransferOperation::OnSystemConfirmed() {
  const std::span<const uint8_t> agreed = systemReads_.Value();
  if (AgreesWithTheReplyUsed(agreed)) {
    if (upload_) {
      BeginSave();
    } else {
      BeginFinalWait();
    }
    return;
  }
  // The transfer went on with a damaged reply: what rests on it is done again with the one two
  // reads agree on. The blocks an upload has taken stay taken; a download loads and sends its
  // image again.
  log_.LogId(upload_ ? xldr_text::kSystemInfoDiffers : xldr_text::kDownloadSystemInfoDiffers, TextSource::Own,
             LogColour::Warning, node_);
  readBack_ = {};
  readBackReads_.clear();
  toSendAgain_.clear();
  ForgetSentBlock();
  AcceptSystem(std::vector<uint8_t>(agreed.begin(), agreed.end()));
}

XLDR_OP_RESULT NodeTransferOperation::Abort() {
  if (state_ == kIdle) return XLDR_OP_IDLE;
  const uint32_t kind = manager_.TransferKind();
  if ((kind & kUploadKinds) != 0) {
    AbortUpload();
  } else if ((kind & kDownloadKinds) != 0) {
    AbortDownload();
  }
  return XLDR_OP_STARTED;
}

void NodeTransferOperation::AbortUpload() {
  aborted_ = true;
  // Tells the panel to stop sending the range it is on.
  if (state_ == kUploadReading) Send(QX7391_REQUEST_MEMORY_BLOCK_MSG(4, 0, 0, 0, 0, 0));
  Finish();
}

void NodeTransferOperation::AbortDownload() {
  aborted_ = true;
  Finish();
}

void NodeTransferOperation::EndNodeSave() {
  if (!nodeSaveOpen_) return;
  nodeSaveOpen_ = false;
  // A save that lost any table would leave the file saying less than the panel holds: all or
  // nothing.
  const bool keep = !aborted_ && !saveFailed_;
  if (database_.EndNodeSave(keep) == LEDGERIO_MGR_SUCCESS && keep) return;
  aborted_ = true;
  log_.LogId(xldr_text::kUploadNotStored, TextSource::Own, LogColour::Error, node_);
}

bool NodeTransferOperation::Saved(XLDR_ERR result, uint32_t failureText) {
  if (Succeeded(result)) return true;
  saveFailed_ = true;
  Log(failureText, LogColour::Error);
  Finish();
  return false;
}

void NodeTransferOperation::Finish() {
  EndNodeSave();
  state_ = kIdle;
  if (upload_) {
    Log(aborted_ ? xldr_res::kUploadAborted : xldr_res::kUploadDone,
        aborted_ ? LogColour::Error : LogColour::Progress);
  } else {
    Log(aborted_ ? xldr_res::kDownloadAborted : xldr_res::kDownloadDone,
        aborted_ ? LogColour::Error : LogColour::Progress);
  }
  manager_.FreeDisplaySlot(slot_);
  manager_.RefreshSlotStatus(slot_);
  manager_.RefreshSlotProgress(slot_);
  slot_ = -1;
  manager_.RemoveFromActive(node_);
  manager_.CountActive(-1);
}

void NodeTransferOperation::ComputeBlockTotal() {
  const uint16_t ranges = ranges_.GetNumRangesInTable();
  if (ranges == 0) {
    blockTotal_ = 0;
    return;
  }
  uint16_t end = 0;
  ranges_.GetRangeStartAndEndAddress(static_cast<uint16_t>(ranges - 1), nullptr, &end);
  blockTotal_ = ranges_.GetNumBlocksInRange(0, static_cast<uint16_t>(ranges - 1), end);
}

void NodeTransferOperation::WriteDebugArchive() {
  const char* path = image_->SaveXldrImageBufferToDebugArchive(manager_.DirectConnection() ? 1 : 0,
                                                               manager_.TransferKind(), 0);
  if (path != nullptr) {
    log_.LogText(FormatWithText(LoadXldrText(xldr_res::kArchiveWritten, TextSource::Resource), path),
                 LogColour::Progress, node_);
  } else {
    Log(xldr_res::kArchiveNotWritten, LogColour::Error);
  }
}

uint8_t NodeTransferOperation::NextInstalledLoop(uint8_t loop) const {
  for (uint8_t next = static_cast<uint8_t>(loop + 1); next <= kLoops; ++next) {
    if (loopInstalled_[next - 1]) return next;
  }
  return 0;
}

// ---- Upload ------------------------------------------------------------------------------

void NodeTransferOperation::BeginReading() {
  state_ = kUploadReading;
  image_->InitNonvolImage(node_, nodeType_);
  image_->StoreSystemInfoFromNode(system_.get());
  const XLDR_RANGE_ERR ranges = ranges_.InitRangePtrs(*system_, manager_.TransferKind(), flags_);
  ComputeBlockTotal();
  Log(xldr_res::kReadingMemory, LogColour::Progress);
  manager_.RefreshSlotProgress(slot_);
  if (ranges == XLDR_RANGE_PAST_END) {
    BeginSave();
    return;
  }
  reads_.Plan(ranges_);
  // Blocks taken under a system reply read again stay taken.
  reads_.Fill(*image_);
  deadline_ = Now();
}

std::optional<BlocksToRead::Run> NodeTransferOperation::NextRun() const {
  return state_ == kUploadReading ? reads_.NextRun() : readBack_.NextRun();
}

void NodeTransferOperation::AskForTheNextRun() {
  const std::optional<BlocksToRead::Run> next = NextRun();
  if (!next) {
    run_.reset();
    EndOfRuns();
    return;
  }
  run_.emplace(*next);
  Send(QX7391_REQUEST_MEMORY_BLOCK_MSG(next->memoryType, next->bank, next->page, next->half, next->endPage,
                                       next->endHalf));
}

void NodeTransferOperation::OnRunBlock(const unsigned char* payload, uint32_t length) {
  NONVOL_BLOCK_DATA block;
  if (!QX7391_INFO_MEMORY_BLOCK_MSG::Decode(payload, length, &block)) {
    DEBUG_WINDOW::AddToWindow("Memory block reply of %d bytes ignored.", static_cast<int32_t>(length));
    OnDamagedAnswer();
    return;
  }
  if (!run_) return;
  const bool inPlace = run_->IsDue(block);
  if (!run_->Take(block)) {
    // Behind the block due: an answer late or given again, of no use. Outside the run once the
    // panel has acknowledged it: a whole answer that names another block or none, its address
    // spoilt by errors that cancel in the sum (or the panel heard the request so spoilt). It is
    // the block due, damaged: the run goes on, and what it lacks is asked for with the next.
    if (answerDue_ && run_->Outside(block)) {
      answers_.Wrong();
      OnDamagedAnswer();
    }
    return;
  }
  AwaitedAnswerTaken();
  if (state_ == kUploadReading) {
    // Ahead of the block due: the line lost the answers between, or spoilt this one's address so
    // that it names a later block of the run. A line that does either may pass errors the sum
    // cannot show, so one read no longer takes a block.
    if (!inPlace) LineShowedDamage();
    TakeRead(block);
  } else {
    TakeReadBack(block, inPlace);
  }
  if (!ReadsRuns()) return;
  // On at once once the run has ended or nothing more of it is wanted.
  if (run_->Ended() || !NextRun()) {
    AskForTheNextRun();
  } else {
    deadline_ = Now() + kRunGap;
  }
}

void NodeTransferOperation::TakeRead(NONVOL_BLOCK_DATA& block) {
  switch (reads_.Read(block)) {
    case UploadReads::Verdict::FirstTaken:
      image_->InsertNonVolBlockIntoBuffer(&block);
      ++blocksDone_;
      manager_.StepSlotProgress(slot_);
      return;
    case UploadReads::Verdict::Taken:
      image_->InsertNonVolBlockIntoBuffer(&block);
      return;
    case UploadReads::Verdict::Disagrees:
      LineShowedDamage();
      return;
    case UploadReads::Verdict::Waits:
    case UploadReads::Verdict::NotPlanned:
      return;
  }
}

void NodeTransferOperation::EndOfRuns() {
  switch (state_) {
    case kUploadReading:
      EndReading();
      return;
    case kDownloadReadingBack:
    case kDownloadCheckingMarkers:
      EndReadingBack();
      return;
    default:
      return;
  }
}

void NodeTransferOperation::EndReading() {
  if (SystemNeedsConfirming()) {
    BeginConfirmingSystem();
  } else {
    BeginSave();
  }
}

void NodeTransferOperation::BeginSave() {
  state_ = kUploadSaving;
  if ((flags_ & kFlagCreateDiagnosticImages) != 0) WriteDebugArchive();
  Log(xldr_res::kSavingUpload, LogColour::Progress);
  const LEDGERIO_MGR_ERR bound = database_.BindUploadDatabase(manager_.DatabasePath());
  if (bound != LEDGERIO_MGR_BOUND_CREATED && bound != LEDGERIO_MGR_BOUND_EXISTING) {
    Log(xldr_res::kBindFailed, LogColour::Error);
    Abort();
    return;
  }
  if (database_.BeginNodeSave(manager_.DatabasePath()) != LEDGERIO_MGR_SUCCESS) {
    log_.LogId(xldr_text::kUploadNotStored, TextSource::Own, LogColour::Error, node_);
    Abort();
    return;
  }
  nodeSaveOpen_ = true;
  saveFailed_ = false;
  // An upload of the diagnostics alone replaces the node's diagnostics and keeps the rest
  // of its programming.
  const LEDGERIO_MGR_ERR removed = (flags_ & kFlagOnlyUploadDiagnosticInfo) != 0
                                       ? database_.RemoveNodeDiagnostics(node_, manager_.DatabasePath())
                                       : database_.RemoveNodeEntries(node_);
  if (removed != LEDGERIO_MGR_SUCCESS) {
    // Old rows left beside the new ones would mix two programmings.
    Saved(XLDR_FAILURE, xldr_res::kRemoveNodeFailed);
    return;
  }
  PostStep(xldr_step::kSaveSystem, 0);
}

void NodeTransferOperation::OnSaveStep(uint32_t message, int32_t lParam) {
  if (state_ != kUploadSaving) return;
  const std::string& path = manager_.DatabasePath();
  const auto step = static_cast<uint8_t>(lParam);
  switch (message) {
    case xldr_step::kSaveSystem: {
      const bool onlyDiagnostics = (flags_ & kFlagOnlyUploadDiagnosticInfo) != 0;
      if (!onlyDiagnostics) {
        Log(xldr_res::kSavingSystem, LogColour::Progress);
        if (!Saved(tables_.SaveSystemAndMiscInfo(*image_, path), xldr_res::kSaveSystemFailed)) return;
      }
      if (image_->GetPanelSystemInfo().improvedDiagnosticsPresent != 0) {
        Log(xldr_res::kSavingDiagnostics, LogColour::Progress);
        if (!Saved(tables_.SaveDiagnosticInfo(*image_, path), xldr_res::kSaveDiagnosticsFailed)) return;
        if (image_->VerifyIncompleteDnloadFlagBytes() != 1) Log(xldr_res::kLastDownloadIncomplete, LogColour::Error);
      }
      if (onlyDiagnostics) {
        Finish();
      } else if (const uint8_t first = NextInstalledLoop(0); first != 0) {
        Log(xldr_res::kSavingDetectors, LogColour::Progress);
        PostStep(xldr_step::kSaveDetectors, first);
      } else {
        Log(xldr_res::kSavingZones, LogColour::Progress);
        PostStep(xldr_step::kSaveZones, 1);
      }
      return;
    }
    case xldr_step::kSaveDetectors:
      if (!Saved(tables_.SaveDeviceInfo(*image_, kDetectors, step, path), xldr_res::kSaveDetectorsFailed)) return;
      if (const uint8_t next = NextInstalledLoop(step); next != 0) {
        PostStep(xldr_step::kSaveDetectors, next);
      } else {
        PostStep(xldr_step::kSaveModules, NextInstalledLoop(0));
        Log(xldr_res::kSavingModules, LogColour::Progress);
      }
      return;
    case xldr_step::kSaveModules:
      if (!Saved(tables_.SaveDeviceInfo(*image_, kModules, step, path), xldr_res::kSaveModulesFailed)) return;
      if (const uint8_t next = NextInstalledLoop(step); next != 0) {
        PostStep(xldr_step::kSaveModules, next);
      } else {
        PostStep(xldr_step::kSaveZones, 1);
        Log(xldr_res::kSavingZones, LogColour::Progress);
      }
      return;
    case xldr_step::kSaveZones:
      if (!Saved(tables_.SaveZoneInfo(*image_, step, path), xldr_res::kSaveZonesFailed)) return;
      if (step == 1) {
        PostStep(xldr_step::kSaveZones, 0);
      } else {
        PostStep(xldr_step::kSaveAnnunciators, 0);
        Log(xldr_res::kSavingAnnunciators, LogColour::Progress);
      }
      return;
    case xldr_step::kSaveAnnunciators:
      if (!Saved(tables_.SaveAnnunciatorInfo(*image_, path), xldr_res::kSaveAnnunciatorsFailed)) return;
      PostStep(xldr_step::kSaveAnnunPoints, 1);
      Log(xldr_res::kSavingAnnunPoints, LogColour::Progress);
      return;
    case xldr_step::kSaveAnnunPoints:
      if (!Saved(tables_.SaveAnnunPointInfo(*image_, step, path), xldr_res::kSaveAnnunPointsFailed)) return;
      if (step + 1 <= kAnnunciators) {
        PostStep(xldr_step::kSaveAnnunPoints, step + 1);
      } else {
        Finish();
      }
      return;
    default:
      return;
  }
}

// ---- Download ----------------------------------------------------------------------------

void NodeTransferOperation::BeginLoading() {
  state_ = kDownloadLoading;
  image_->InitNonvolImage(node_, system_->qx7391Database == 1 ? KELVA_NODE_QX7391 : KELVA_NODE_QZ1190);
  image_->StoreSystemInfoFromNode(system_.get());
  Log(xldr_res::kLoadingImage, LogColour::Progress);
  PostStep(xldr_step::kLoadSystem, 0);
}

void NodeTransferOperation::OnLoadStep(uint32_t message, int32_t lParam) {
  if (state_ != kDownloadLoading) return;
  const std::string& path = manager_.DatabasePath();
  const auto step = static_cast<uint8_t>(lParam);
  // A failing loader ends the download: the panel must not get a half-built image.
  const auto loaded = [&](XLDR_ERR result, uint32_t failureText) {
    if (Succeeded(result)) return true;
    Log(failureText, LogColour::Error);
    Abort();
    return false;
  };
  switch (message) {
    case xldr_step::kLoadSystem: {
      XLDR_ERR result = tables_.LoadSystemAndMiscInfo(*image_, path);
      if (result == XLDR_PANEL_KIND_DIFFERS) {
        Log(xldr_res::kConfigurationDiffers, LogColour::Warning);
        result = XLDR_SUCCESS;
      }
      if (!loaded(result, xldr_res::kLoadSystemFailed)) return;
      ranges_.InitRangePtrs(image_->GetNodeSystemInfo(), manager_.TransferKind(), flags_);
      PostStep(xldr_step::kLoadDetectors, 1);
      Log(xldr_res::kLoadingDetectors, LogColour::Progress);
      return;
    }
    case xldr_step::kLoadDetectors:
      if (!loaded(tables_.LoadDeviceInfo(*image_, kDetectors, step, path), xldr_res::kLoadDetectorsFailed)) return;
      if (step + 1 <= kLoops) {
        PostStep(xldr_step::kLoadDetectors, step + 1);
      } else {
        PostStep(xldr_step::kLoadModules, 1);
        Log(xldr_res::kLoadingModules, LogColour::Progress);
      }
      return;
    case xldr_step::kLoadModules:
      if (!loaded(tables_.LoadDeviceInfo(*image_, kModules, step, path), xldr_res::kLoadModulesFailed)) return;
      if (step + 1 <= kLoops) {
        PostStep(xldr_step::kLoadModules, step + 1);
      } else {
        PostStep(xldr_step::kLoadZones, 1);
        Log(xldr_res::kLoadingZones, LogColour::Progress);
      }
      return;
    case xldr_step::kLoadZones:
      if (!loaded(tables_.LoadZoneInfo(*image_, step, path), xldr_res::kLoadZonesFailed)) return;
      if (step == 1) {
        PostStep(xldr_step::kLoadZones, 0);
      } else {
        PostStep(xldr_step::kLoadAnnunciators, 0);
        Log(xldr_res::kLoadingAnnunciators, LogColour::Progress);
      }
      return;
    case xldr_step::kLoadAnnunciators:
      if (!loaded(tables_.LoadAnnunciatorInfo(*image_, path), xldr_res::kLoadAnnunciatorsFailed)) return;
      PostStep(xldr_step::kLoadAnnunPoints, 1);
      Log(xldr_res::kLoadingAnnunPoints, LogColour::Progress);
      return;
    case xldr_step::kLoadAnnunPoints:
      if (!loaded(tables_.LoadAnnunPointInfo(*image_, step, path), xldr_res::kLoadAnnunPointsFailed)) return;
      if (step + 1 <= kAnnunciators) {
        PostStep(xldr_step::kLoadAnnunPoints, step + 1);
      } else {
        image_->InsertIncompleteDnloadFlagBytesIntoImage();
        BeginSending();
      }
      return;
    default:
      return;
  }
}

void NodeTransferOperation::BeginSending() {
  state_ = kDownloadSending;
  if ((flags_ & kFlagCreateDiagnosticImages) != 0) WriteDebugArchive();
  Log(xldr_res::kSendingBlocks, LogColour::Progress);
  deadline_ = Now();
  ComputeBlockTotal();
  manager_.RefreshSlotProgress(slot_);
}

void NodeTransferOperation::SendCurrentBlock() {
  NONVOL_BLOCK_DATA block;
  ranges_.GetCurrentNonvolBlockPtrs(0, block.memoryType, block.bank, block.page, block.half);
  image_->GetNonVolBlockFromBuffer(&block);
  uint8_t nextType = 0, nextBank = 0, nextPage = 0, nextHalf = 0;
  ranges_.GetCurrentNonvolBlockPtrs(1, nextType, nextBank, nextPage, nextHalf);
  manager_.RefreshSlotStatus(slot_);
  Send(QX7391_INFO_MEMORY_BLOCK_MSG(block.memoryType, block.bank, block.page, block.half, block.data, nextType,
                                    nextBank, nextPage, nextHalf));
}

void NodeTransferOperation::OnBlockSent() {
  deadline_ = Now();
  ++blocksDone_;
  manager_.StepSlotProgress(slot_);
  switch (ranges_.AdvanceRangePtrs(0)) {
    case XLDR_RANGE_PAST_END:
      lastBlockSent_ = Now();
      finalCommandLogged_ = false;
      Log(xldr_res::kAllBlocksSent, LogColour::Progress);
      EndSending();
      return;
    case XLDR_RANGE_SAME_RANGE:
    case XLDR_RANGE_NEW_RANGE: {
      ranges_.AdvanceRangePtrs(1);
      uint8_t memoryType = 0;
      ranges_.GetCurrentAssemblyPtr(0, memoryType);
      deadline_ = Now() + PacingFor(memoryType);
      return;
    }
    default:
      return;
  }
}

void NodeTransferOperation::RestartRanges(uint32_t text) {
  Log(text, LogColour::Error);
  ranges_.InitRangePtrs(image_->GetNodeSystemInfo(), manager_.TransferKind(), flags_);
  ForgetSentBlock();
}

void NodeTransferOperation::ForgetSentBlock() {
  // A status still on its way is for the block sent before the panel moved the download: it
  // must not count for the block the download goes on from.
  lastSequence_ = 0;
}

void NodeTransferOperation::OnDownloadStatus(const unsigned char* payload, uint32_t length) {
  QX7391_DOWNLOAD_STATUS_DATA status;
  if (!QX7391_DOWNLOAD_STATUS_MSG::Decode(payload, length, &status)) {
    DEBUG_WINDOW::AddToWindow("Download status reply of %d bytes ignored.", static_cast<int32_t>(length));
    return;
  }
  if ((status.flags & QX7391_DOWNLOAD_STATUS_DATA::kRestartA) != 0) {
    RestartRanges(xldr_res::kRestartA);
  } else if ((status.flags & QX7391_DOWNLOAD_STATUS_DATA::kRestartB) != 0) {
    RestartRanges(xldr_res::kRestartB);
  } else if ((status.flags & QX7391_DOWNLOAD_STATUS_DATA::kRestartC) != 0) {
    RestartRanges(xldr_res::kRestartC);
  } else if ((status.flags & QX7391_DOWNLOAD_STATUS_DATA::kResendFrom) != 0) {
    NONVOL_BLOCK_DATA block;
    block.memoryType = status.memoryType;
    block.bank = status.bank;
    block.page = status.page;
    block.half = status.half;
    uint32_t index = 0;
    if (ranges_.SetRangePtrsToNonvolBlock(&block, index) == XLDR_RANGE_DONE) {
      ForgetSentBlock();
      blocksDone_ = index;
      manager_.RefreshSlotProgress(slot_);
    } else {
      char address[64];
      std::snprintf(address, sizeof address, "QB=%02X, BANK=%02X, PAGE=%02X, HALFPAGE=%02X.", status.memoryType,
                    status.bank, status.page, status.half);
      log_.LogText(FormatWithText(LoadXldrText(xldr_res::kBlockNotInTable, TextSource::Resource), address),
                   LogColour::Progress, node_);
      // The download has ended: nothing may take it up again.
      Abort();
      return;
    }
  }
  if ((status.flags & QX7391_DOWNLOAD_STATUS_DATA::kPause) != 0) {
    state_ = kDownloadPaused;
    deadline_ = Now() + kPauseTimeout;
  } else {
    state_ = kDownloadSending;
    deadline_ = Now();
  }
}

// ---- The panel holds the download ---------------------------------------------------------

void NodeTransferOperation::EndSending() {
  if (!readBack_.Empty()) {
    state_ = kDownloadReadingBack;
    log_.LogText(FormatWithText(LoadXldrText(xldr_text::kReadingBack, TextSource::Own),
                                std::to_string(readBack_.Count()).c_str()),
                 LogColour::Progress, node_);
    AskForTheNextRun();
  } else if (!toSendAgain_.empty()) {
    state_ = kDownloadResending;
    deadline_ = Now();
  } else if (SystemNeedsConfirming()) {
    BeginConfirmingSystem();
  } else {
    BeginFinalWait();
  }
}

void NodeTransferOperation::BeginFinalWait() {
  state_ = kDownloadFinishing;
  deadline_ = lastBlockSent_ + kFinalCommandDelay;
}

bool NodeTransferOperation::Agreed(NONVOL_BLOCK_DATA& block, bool inPlace) {
  if (!damageShown_) return true;
  NONVOL_BLOCK_DATA sent = block;
  const std::span<const uint8_t> read(block.data, NONVOL_BLOCK_DATA::kDataSize);
  // What was sent, read back where the run had it due: damage that turned the panel's bytes into
  // those is beyond belief. Ahead of the block due, the answer may be the due one's, its address
  // spoilt, and blocks alike would pass for each other.
  if (state_ == kDownloadReadingBack && inPlace && image_->GetNonVolBlockFromBuffer(&sent) == XLDR_SUCCESS &&
      std::ranges::equal(read, std::span<const uint8_t>(sent.data, NONVOL_BLOCK_DATA::kDataSize))) {
    readBackReads_.erase(BlockKey(block));
    return true;
  }
  const auto reads = readBackReads_.try_emplace(BlockKey(block)).first;
  if (!reads->second.Add(read, Readings::Agreement::Needed)) return false;
  std::ranges::copy(reads->second.Value(), block.data);
  readBackReads_.erase(reads);
  return true;
}

void NodeTransferOperation::TakeReadBack(const NONVOL_BLOCK_DATA& read, bool inPlace) {
  if (!readBack_.Take(read)) return;
  NONVOL_BLOCK_DATA block = read;
  if (!Agreed(block, inPlace)) {
    // Read again: the panel holds one of the reads, and which only two that agree can tell.
    readBack_.Add(block);
    return;
  }
  if (state_ == kDownloadCheckingMarkers) {
    markers_->InsertNonVolBlockIntoBuffer(&block);
    return;
  }
  NONVOL_BLOCK_DATA held = block;
  if (image_->GetNonVolBlockFromBuffer(&held) != XLDR_SUCCESS ||
      std::equal(block.data, block.data + NONVOL_BLOCK_DATA::kDataSize, held.data)) {
    return;
  }
  log_.LogText(FormatWithText(LoadXldrText(xldr_text::kBlockSentAgain, TextSource::Own), BlockText(block).c_str()),
               LogColour::Warning, node_);
  toSendAgain_.push_back(held);
}

void NodeTransferOperation::EndReadingBack() {
  if (state_ == kDownloadReadingBack) {
    EndSending();
    return;
  }
  if (markers_->VerifyIncompleteDnloadFlagBytes() == 1) {
    Finish();
    return;
  }
  log_.LogId(xldr_text::kNotMarkedComplete, TextSource::Own, LogColour::Warning, node_);
  state_ = kDownloadFinishing;
  deadline_ = Now();
}

void NodeTransferOperation::SendBlockAgain() {
  uint32_t index = 0;
  ranges_.SetRangePtrsToNonvolBlock(&toSendAgain_.front(), index);
  SendCurrentBlock();
}

void NodeTransferOperation::OnBlockSentAgain(bool confirmed) {
  if (!confirmed) readBack_.Add(toSendAgain_.front());
  toSendAgain_.pop_front();
  lastBlockSent_ = Now();
  if (toSendAgain_.empty()) {
    EndSending();
    return;
  }
  deadline_ = Now() + PacingFor(toSendAgain_.front().memoryType);
}

void NodeTransferOperation::BeginCheckingMarkers() {
  state_ = kDownloadCheckingMarkers;
  markers_ = std::make_unique<NONVOL_IMAGE_QX7391>();
  for (const NONVOL_BLOCK_DATA& block : NONVOL_IMAGE_QX7391::IncompleteDnloadFlagBlocks()) readBack_.Add(block);
  AskForTheNextRun();
}
