#include "file_in_use.h"

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ledgerio {
namespace {

enum class LeaseAnswer { Free, InUse, CannotTell };

// The kernel grants a write lease only on a file that no other descriptor has open (the file a
// link leads to, for a path through one). The lease is let go at once: held, another process's
// open would wait for it.
LeaseAnswer AskForLease(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? LeaseAnswer::Free : LeaseAnswer::CannotTell;
  LeaseAnswer answer = LeaseAnswer::Free;
  if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
  } else {
    answer = errno == EAGAIN || errno == EBUSY ? LeaseAnswer::InUse : LeaseAnswer::CannotTell;
  }
  ::close(fd);
  return answer;
}

// A connection that holds a lock keeps an exclusive open out.
bool HeldByAConnection(const std::string& path) {
  using namespace prolarch::dao;
  try {
    Database::Open(path, {.mode = OpenMode::Exclusive, .readOnly = false, .busyTimeoutMs = 0}).Close();
  } catch (const DaoError& error) {
    return error.Number() == jet::kTableLocked || error.Number() == jet::kRecordLocked;
  }
  return false;
}

}  // namespace

bool IsFileInUse(const std::string& path) {
  switch (AskForLease(path)) {
    case LeaseAnswer::Free: return false;
    case LeaseAnswer::InUse: return true;
    case LeaseAnswer::CannotTell: break;
  }
  return HeldByAConnection(path);
}

}  // namespace ledgerio
