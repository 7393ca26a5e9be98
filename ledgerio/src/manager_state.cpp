#include "manager_state.h"

#include <prolarch/ledgerio/testing.h>

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

#include "history_buffer.h"

namespace ledgerio {
namespace {

struct State {
  std::mutex mutex;  // guards the fields below
  std::array<std::string, 5> paths;
  uint8_t appType = 0;
  KELVA_NODE brandType = KELVA_NODE_NONE;
  std::optional<std::tm> fixedTime;
};

State& TheState() {
  static State state;
  return state;
}

std::recursive_timed_mutex& ManagerLock() {
  static std::recursive_timed_mutex lock;
  return lock;
}

std::atomic<uint32_t> lockWaitMs{LEDGERIO_LOCK_WAIT_MS};

}  // namespace

bool IsBindableType(DATABASE_TYPE type) { return type >= DATABASE_TYPE_ADMIN && type <= DATABASE_TYPE_GRAPHIC_LABELS; }

std::string BoundPath(DATABASE_TYPE type) {
  if (!IsBindableType(type)) return {};
  std::lock_guard guard(TheState().mutex);
  return TheState().paths[static_cast<size_t>(type - 1)];
}

void SetBoundPath(DATABASE_TYPE type, const std::string& path) {
  std::lock_guard guard(TheState().mutex);
  TheState().paths[static_cast<size_t>(type - 1)] = path;
}

uint8_t AppType() {
  std::lock_guard guard(TheState().mutex);
  return TheState().appType;
}

void StoreAppType(uint8_t appType) {
  std::lock_guard guard(TheState().mutex);
  TheState().appType = appType;
}

void StoreBrandType(KELVA_NODE brandType) {
  std::lock_guard guard(TheState().mutex);
  TheState().brandType = brandType;
}

ManagerLockHold::ManagerLockHold()
    : held_(ManagerLock().try_lock_for(std::chrono::milliseconds(lockWaitMs.load()))) {}

ManagerLockHold::~ManagerLockHold() {
  if (held_) ManagerLock().unlock();
}

std::tm LocalTimeNow() {
  {
    std::lock_guard guard(TheState().mutex);
    if (TheState().fixedTime) return *TheState().fixedTime;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace ledgerio

uint32_t GetLedgerioLockWaitMs() { return ledgerio::lockWaitMs.load(); }
void SetLedgerioLockWaitMsForTesting(uint32_t milliseconds) { ledgerio::lockWaitMs.store(milliseconds); }
void HoldLedgerioLockForTesting() { ledgerio::ManagerLock().lock(); }
void ReleaseLedgerioLockForTesting() { ledgerio::ManagerLock().unlock(); }

void SetLedgerioLocalTimeForTesting(const std::tm* fixed) {
  std::lock_guard guard(ledgerio::TheState().mutex);
  ledgerio::TheState().fixedTime = fixed ? std::optional<std::tm>(*fixed) : std::nullopt;
}

void ResetLedgerioForTesting() {
  {
    std::lock_guard guard(ledgerio::TheState().mutex);
    ledgerio::State& state = ledgerio::TheState();
    for (std::string& path : state.paths) path.clear();
    state.appType = 0;
    state.brandType = KELVA_NODE_NONE;
    state.fixedTime.reset();
  }
  ledgerio::EmptyHistoryBuffer();
  SetLedgerioLockWaitMsForTesting(LEDGERIO_LOCK_WAIT_MS);
}
