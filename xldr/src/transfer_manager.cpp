#include <prolarch/xldr/transfer_manager.h>

#include <algorithm>
#include <exception>
#include <span>

#include <prolarch/platform/debug_window.h>
#include <prolarch/xldr/message_log.h>
#include <prolarch/xldr/resource_ids.h>
#include <prolarch/xldr/transfer_operation.h>

namespace {
constexpr auto kTickPeriod = std::chrono::milliseconds(1000);
constexpr auto kPumpPeriod = std::chrono::milliseconds(10);
// Several transfers run at once only through a network server; this program connects to
// the panel directly, so one runs at a time whatever the kind.
constexpr int32_t kConcurrencyLimit = 1;

// The kinds the abort prompt names as downloads, and as uploads.
constexpr uint32_t kDownloadKinds[] = {1, 2, 4, 6, 8, 128, 256, 512, 1024, 2048, 4096, 0x10000, 0x20000, 0x20006,
                                       0x40000};
constexpr uint32_t kUploadKinds[] = {16, 32, 48, 112, 0x80000};

bool IsOneOf(uint32_t kind, std::span<const uint32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

void ReportException(const char* where) {
  DEBUG_WINDOW::AddToWindow(where);
}
}  // namespace

TransferManager::TransferManager(XldrEventLoop& loop, TransferManagerOwner& owner, AbortPrompt& prompt)
    : loop_(loop), owner_(owner), prompt_(prompt), self_(std::make_shared<TransferManager*>(this)) {}

TransferManager::~TransferManager() {
  ShutdownTransferManager();
}

bool TransferManager::InitTransferManager() {
  if (initialised_) return initialised_;
  active_.clear();
  pending_.clear();
  for (SlotEntry& slot : slots_) slot = SlotEntry{};
  loop_.StartTimer(kTickTimer, kTickPeriod, [this] { Tick(); });
  initialised_ = true;
  return initialised_;
}

void TransferManager::ShutdownTransferManager() {
  loop_.StopTimer(kTickTimer);
  loop_.StopTimer(kPumpTimer);
  active_.clear();
  pending_.clear();
  initialised_ = false;
}

void TransferManager::BindDisplay(const std::array<SlotView*, kSlotCount>& views) {
  for (int8_t slot = 0; slot < kSlotCount; ++slot) {
    slots_[slot].view = views[slot];
    RefreshSlotStatus(slot);
    RefreshSlotProgress(slot);
  }
}

XLDR_MGR_RESULT TransferManager::SubmitXldr(const XldrRequest& request) {
  if (IsAnyXldrOpInProgress() || IsAnyXldrOpPending()) return XLDR_MGR_BUSY;
  promptShowing_ = false;
  pending_.clear();
  for (const XldrRequestEntry& entry : request.entries) pending_.push_back({entry.operation, entry.node, 0});
  transferKind_ = request.transferKind;
  flags_ = request.flags;
  databasePath_ = request.databasePath;
  return XLDR_MGR_OK;
}

bool TransferManager::AddXldrMgrToActiveList(Entry entry) {
  const bool nodeActive =
      std::any_of(active_.begin(), active_.end(), [&](const Entry& active) { return active.node == entry.node; });
  if (nodeActive) return false;
  entry.serial = nextSerial_++;
  active_.push_back(entry);
  return true;
}

void TransferManager::Tick() {
  try {
    bool started = false;
    if (activeCount_ < kConcurrencyLimit && !pending_.empty()) {
      const Entry entry = pending_.front();
      pending_.pop_front();
      if (AddXldrMgrToActiveList(entry)) {
        started = true;
        if (entry.operation->InitXldrOperation(transferKind_, entry.node, entry.node, flags_) != XLDR_OP_STARTED) {
          entry.operation->Abort();
        }
      }
    }
    // A start that failed within this tick has already ended; its owner must hear of the end
    // all the same, or the link stays open and every later start is refused.
    if ((previousCount_ > 0 || started) && activeCount_ == 0) {
      ReportEnd();
    } else if (previousCount_ == 0 && activeCount_ > 0) {
      loop_.Post([weak = std::weak_ptr(self_)] {
        if (auto self = weak.lock()) (*self)->owner_.OnTransferActivity(true);
      });
      loop_.StartTimer(kPumpTimer, kPumpPeriod, [this] { Pump(); });
    }
    previousCount_ = activeCount_;
  } catch (const std::exception&) {
    ReportException("Exception in the transfer scheduler's tick.");
  }
}

void TransferManager::ReportEnd() {
  loop_.StopTimer(kPumpTimer);
  if (promptShowing_) {
    // Closed as if No had been pressed.
    prompt_.Close();
    loop_.Post([weak = std::weak_ptr(self_)] {
      if (auto self = weak.lock()) (*self)->OnPromptAnswer(kAnswerNo);
    });
  }
  loop_.Post([weak = std::weak_ptr(self_)] {
    if (auto self = weak.lock()) (*self)->owner_.OnTransferActivity(false);
  });
}

void TransferManager::Pump() {
  std::vector<uint64_t> serials;
  for (const Entry& entry : active_) serials.push_back(entry.serial);
  try {
    for (const uint64_t serial : serials) {
      if (Entry* entry = FindActive(serial)) entry->operation->Pump();
    }
  } catch (const std::exception&) {
    ReportException("Exception in the transfer scheduler's pump.");
  }
}

XLDR_MGR_RESULT TransferManager::AbortAllXldrOps(bool withPrompt) {
  if (withPrompt) {
    std::string message;
    if (IsOneOf(transferKind_, kDownloadKinds)) {
      message = LoadXldrText(xldr_res::kAbortDownloadPrompt, TextSource::Resource);
    } else if (IsOneOf(transferKind_, kUploadKinds)) {
      message = LoadXldrText(xldr_res::kAbortUploadPrompt, TextSource::Resource);
    }
    if (!promptShowing_) {
      promptShowing_ = true;
      prompt_.Show(LoadXldrText(xldr_res::kAbortPromptTitle, TextSource::Resource), "\n" + message);
    }
    return XLDR_MGR_PROMPTING;
  }
  // Aborting takes operations off the active list: walk a copy of it.
  std::vector<uint64_t> serials;
  for (const Entry& entry : active_) serials.push_back(entry.serial);
  for (const uint64_t serial : serials) {
    if (Entry* entry = FindActive(serial)) entry->operation->Abort();
    active_.remove_if([&](const Entry& entry) { return entry.serial == serial; });
  }
  pending_.clear();
  SlotDisplay& display = slots_[0].display;
  display.percentText = "0";
  display.statusText = LoadXldrText(xldr_res::kStatusIdle, TextSource::Resource);
  display.progressPosition = 0;
  display.statusEnabled = false;
  display.progressEnabled = false;
  ShowSlot(0);
  return XLDR_MGR_OK;
}

void TransferManager::OnPromptAnswer(int32_t answer) {
  if (transferKind_ == 0) return;
  promptShowing_ = false;
  if (answer == kAnswerYes) AbortAllXldrOps(false);
}

int8_t TransferManager::TakeDisplaySlot(TransferOperation* operation) {
  for (int8_t slot = 0; slot < kSlotCount; ++slot) {
    if (slots_[slot].operation == nullptr) {
      slots_[slot].operation = operation;
      return slot;
    }
  }
  return -1;
}

void TransferManager::FreeDisplaySlot(int8_t slot) {
  if (slot >= 0 && slot < kSlotCount) slots_[slot].operation = nullptr;
}

void TransferManager::RefreshSlotStatus(int8_t slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  SlotDisplay& display = slots_[slot].display;
  if (const TransferOperation* operation = slots_[slot].operation) {
    display.statusEnabled = true;
    display.statusText = operation->Node() != 0 ? NodeText(operation->Node())
                                                : LoadXldrText(xldr_res::kStatusNodeZero, TextSource::Resource);
  } else {
    display.statusEnabled = false;
    display.statusText = LoadXldrText(xldr_res::kStatusIdle, TextSource::Resource);
  }
  ShowSlot(slot);
}

std::string TransferManager::PercentText(const TransferOperation* operation) const {
  if (operation == nullptr || operation->BlockTotal() == 0) return "0";
  const uint64_t percent =
      (uint64_t{operation->BlocksDone()} * 100 + operation->BlockTotal() - 1) / operation->BlockTotal();
  // 100 only once the transfer is over: until then the text stops at 99.
  return std::to_string(std::min<uint64_t>(percent, 99));
}

void TransferManager::StepSlotProgress(int8_t slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  const TransferOperation* operation = slots_[slot].operation;
  SlotDisplay& display = slots_[slot].display;
  if (operation != nullptr && operation->BlockTotal() != 0) {
    const uint64_t percent =
        (uint64_t{operation->BlocksDone()} * 100 + operation->BlockTotal() - 1) / operation->BlockTotal();
    if (percent < 100) display.progressPosition = std::min(display.progressPosition + 1, display.progressMax);
  }
  display.percentText = PercentText(operation);
  ShowSlot(slot);
}

void TransferManager::RefreshSlotProgress(int8_t slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  const TransferOperation* operation = slots_[slot].operation;
  SlotDisplay& display = slots_[slot].display;
  display.progressMax = operation != nullptr ? operation->BlockTotal() : 0;
  display.progressPosition = operation != nullptr ? std::min(operation->BlocksDone(), display.progressMax) : 0;
  display.percentText = PercentText(operation);
  display.progressEnabled = operation != nullptr;
  ShowSlot(slot);
}

void TransferManager::ShowSlot(int8_t slot) {
  if (SlotView* view = slots_[slot].view) view->Show(slots_[slot].display);
}

void TransferManager::RemoveFromActive(uint8_t node) {
  const auto it = std::find_if(active_.begin(), active_.end(), [&](const Entry& entry) { return entry.node == node; });
  if (it != active_.end()) active_.erase(it);
}

void TransferManager::Forget(const TransferOperation* operation) {
  const auto matches = [&](const Entry& entry) { return entry.operation == operation; };
  if (const auto it = std::find_if(active_.begin(), active_.end(), matches); it != active_.end()) {
    active_.erase(it);
  } else if (const auto pending = std::find_if(pending_.begin(), pending_.end(), matches); pending != pending_.end()) {
    pending_.erase(pending);
  }
  for (SlotEntry& slot : slots_) {
    if (slot.operation == operation) slot.operation = nullptr;
  }
}

TransferManager::Entry* TransferManager::FindActive(uint64_t serial) {
  const auto it = std::find_if(active_.begin(), active_.end(), [&](const Entry& entry) { return entry.serial == serial; });
  return it != active_.end() ? &*it : nullptr;
}

void TransferManager::PostStep(uint32_t message, const TransferOperation* operation, int32_t lParam) {
  const auto it =
      std::find_if(active_.begin(), active_.end(), [&](const Entry& entry) { return entry.operation == operation; });
  if (it == active_.end()) return;
  loop_.Post([weak = std::weak_ptr(self_), serial = it->serial, message, lParam] {
    if (auto self = weak.lock()) (*self)->RunStep(serial, message, lParam);
  });
}

void TransferManager::RunStep(uint64_t serial, uint32_t message, int32_t lParam) {
  Entry* entry = FindActive(serial);
  if (entry == nullptr) return;
  if (message >= xldr_step::kSaveSystem && message <= xldr_step::kSaveAnnunPoints) {
    entry->operation->OnSaveStep(message, lParam);
  } else if (message >= xldr_step::kLoadSystem && message <= xldr_step::kLoadAnnunPoints) {
    entry->operation->OnLoadStep(message, lParam);
  }
}
