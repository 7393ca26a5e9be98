#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <prolarch/xldr/event_loop.h>

class TransferOperation;

// The window that owns the scheduler: told when the first transfer starts and when the last
// one has ended (it then disconnects the link and frees the operation).
class TransferManagerOwner {
public:
  virtual ~TransferManagerOwner() = default;
  virtual void OnTransferActivity(bool active) = 0;
};

// The scheduler's question before it aborts everything: a modeless prompt whose Yes and No
// answer through TransferManager::OnPromptAnswer (6 Yes, 7 No).
class AbortPrompt {
public:
  virtual ~AbortPrompt() = default;
  virtual void Show(const std::string& title, const std::string& message) = 0;
  virtual void Close() = 0;
};

// What one display slot shows: its status text, progress bar and percent text.
struct SlotDisplay {
  bool statusEnabled = false;
  std::string statusText;
  bool progressEnabled = false;
  uint32_t progressMax = 0;
  uint32_t progressPosition = 0;
  std::string percentText = "0";
};

class SlotView {
public:
  virtual ~SlotView() = default;
  virtual void Show(const SlotDisplay& display) = 0;
};

struct XldrRequestEntry {
  TransferOperation* operation = nullptr;
  uint8_t node = 0;
};

// What the program asks the scheduler to run.
struct XldrRequest {
  std::vector<XldrRequestEntry> entries;
  uint32_t transferKind = 0;
  std::string databasePath;
  uint32_t flags = 0;
};

// Results of the scheduler's commands.
enum XLDR_MGR_RESULT : int32_t {
  XLDR_MGR_OK = 0,
  XLDR_MGR_BUSY = 4,
  XLDR_MGR_PROMPTING = 8,
};

// The transfer scheduler: queues requests, starts them on its 1000 ms tick as the
// concurrency limit allows, pumps the active ones every 10 ms, runs their posted steps, and
// shows their progress in five display slots.
class TransferManager {
public:
  static constexpr uint32_t kTickTimer = 1004;
  static constexpr uint32_t kPumpTimer = 1005;
  static constexpr int kSlotCount = 5;
  static constexpr int32_t kAnswerYes = 6;
  static constexpr int32_t kAnswerNo = 7;

  TransferManager(XldrEventLoop& loop, TransferManagerOwner& owner, AbortPrompt& prompt);
  ~TransferManager();
  TransferManager(const TransferManager&) = delete;
  TransferManager& operator=(const TransferManager&) = delete;

  // Starts the tick; a second call does nothing. Returns true (initialised).
  bool InitTransferManager();
  // Stops the timers and empties both lists.
  void ShutdownTransferManager();
  // Binds a view to each slot (null for none) and refreshes them all.
  void BindDisplay(const std::array<SlotView*, kSlotCount>& views);

  XLDR_MGR_RESULT SubmitXldr(const XldrRequest& request);
  bool IsAnyXldrOpInProgress() const { return activeCount_ > 0; }
  bool IsAnyXldrOpPending() const { return !pending_.empty(); }
  // With the prompt: asks first (XLDR_MGR_PROMPTING). Without: aborts every active
  // operation and drops the pending ones.
  XLDR_MGR_RESULT AbortAllXldrOps(bool withPrompt);
  void OnPromptAnswer(int32_t answer);

  void Tick();
  void Pump();

  // For the operations.
  XldrEventLoop& Loop() { return loop_; }
  uint32_t TransferKind() const { return transferKind_; }
  uint32_t RequestFlags() const { return flags_; }
  const std::string& DatabasePath() const { return databasePath_; }
  bool DirectConnection() const { return true; }
  void CountActive(int32_t change) { activeCount_ += change; }
  int8_t TakeDisplaySlot(TransferOperation* operation);
  void FreeDisplaySlot(int8_t slot);
  void RefreshSlotStatus(int8_t slot);
  void StepSlotProgress(int8_t slot);
  void RefreshSlotProgress(int8_t slot);
  // Takes the operation of that node off the active list.
  void RemoveFromActive(uint8_t node);
  // Takes the operation off whichever list holds it (it is being destroyed).
  void Forget(const TransferOperation* operation);
  // Posts one step of a save or load chain. The step runs only while the operation is
  // still active, so a step can never reach an operation that has ended or been freed.
  void PostStep(uint32_t message, const TransferOperation* operation, int32_t lParam);

  const SlotDisplay& Slot(int slot) const { return slots_[slot].display; }
  int32_t ActiveCount() const { return activeCount_; }

private:
  struct Entry {
    TransferOperation* operation;
    uint8_t node;
    uint64_t serial;  // names the entry in posted steps
  };
  struct SlotEntry {
    TransferOperation* operation = nullptr;
    SlotView* view = nullptr;
    SlotDisplay display;
  };

  bool AddXldrMgrToActiveList(Entry entry);
  Entry* FindActive(uint64_t serial);
  void RunStep(uint64_t serial, uint32_t message, int32_t lParam);
  void ShowSlot(int8_t slot);
  std::string PercentText(const TransferOperation* operation) const;
  void ReportEnd();

  XldrEventLoop& loop_;
  TransferManagerOwner& owner_;
  AbortPrompt& prompt_;
  bool initialised_ = false;
  std::list<Entry> active_;
  std::list<Entry> pending_;
  uint64_t nextSerial_ = 1;
  uint32_t transferKind_ = 0;
  uint32_t flags_ = 0;
  std::string databasePath_;
  int32_t activeCount_ = 0;
  int32_t previousCount_ = 0;
  bool promptShowing_ = false;
  std::array<SlotEntry, kSlotCount> slots_;
  // Posted work holds this weakly, so that it does nothing once the scheduler is gone.
  std::shared_ptr<TransferManager*> self_;
};
