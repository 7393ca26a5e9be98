#pragma once
#include <prolarch/ledgerio/ledgerio_mgr.h>

#include <cstdint>
#include <ctime>
#include <string>

// The manager's state, one per process: the path bound to each kind, the settings, the
// manager lock and the clock of the time stamps. The bound paths and the settings are read and
// written under a small lock of their own, so a bind on one thread never tears a path that an
// operation on another is reading.
namespace ledgerio {

bool IsBindableType(DATABASE_TYPE type);
// The path bound to the kind; empty when nothing is.
std::string BoundPath(DATABASE_TYPE type);
void SetBoundPath(DATABASE_TYPE type, const std::string& path);

uint8_t AppType();
void StoreAppType(uint8_t appType);
void StoreBrandType(KELVA_NODE brandType);

// Holds the manager lock for one operation. The lock is recursive for the thread that holds
// it, and always exists: there is no moment at which operations run unserialised.
class ManagerLockHold {
public:
  ManagerLockHold();
  ~ManagerLockHold();
  ManagerLockHold(const ManagerLockHold&) = delete;
  ManagerLockHold& operator=(const ManagerLockHold&) = delete;
  // False when the wait ran out.
  bool Held() const { return held_; }

private:
  bool held_;
};

// The local time now (or the time a test fixed).
std::tm LocalTimeNow();

}  // namespace ledgerio
