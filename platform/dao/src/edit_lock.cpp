#include <prolarch/dao/edit_lock.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <prolarch/dao/error.h>

#include "connection.h"
#include "open_files.h"

namespace prolarch::dao {
namespace {

// SQLite locks the bytes from 1 GiB on: its pending and reserved bytes, then 510 shared bytes. The
// edit lock takes the first byte after them.
constexpr off_t kSqliteLockBytes = 0x40000000;
constexpr off_t kEditLockByte = kSqliteLockBytes + 2 + 510;

// A lock of an open file description on the edit lock's byte (its pid must be 0).
struct flock EditByte(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kEditLockByte;
  lock.l_len = 1;
  return lock;
}

bool OpenForWriting(int descriptor) { return (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDWR; }

// A descriptor of the file at `path`: for writing where this program may write it, else for reading.
int OpenFile(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return descriptor;
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

DaoError Moved(const std::string& path) {
  return DaoError(jet::kDataChanged,
                  "The database '" + path + "' has been replaced or moved by another program since it was opened.");
}

DaoError CannotLock(const std::string& path, int error) {
  return DaoError(jet::kDiskError, "The database '" + path + "' cannot be locked for a node edit: " +
                                       std::strerror(error) + ".");
}

}  // namespace

std::optional<EditLock> EditLock::TryTake(const Database& db) {
  sqlite3* handle = db.GetConnection()->Handle();
  const std::string& path = db.Name();
  int moved = 0;
  sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  const std::optional<open_files::FileId> file = open_files::IdOf(path);
  if (moved != 0 || !file) throw Moved(path);
  int descriptor = open_files::TakeKept(*file);
  if (descriptor < 0) descriptor = OpenFile(path);
  if (descriptor < 0) throw CannotLock(path, errno);
  // The path may have come to lead to another file since it was looked at.
  if (const std::optional<open_files::FileId> opened = open_files::IdOf(descriptor); opened != file) {
    if (opened) open_files::GiveBack(*opened, descriptor);
    throw Moved(path);
  }
  struct flock lock = EditByte(OpenForWriting(descriptor) ? F_WRLCK : F_RDLCK);
  if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return EditLock(descriptor, file->device, file->inode, path);
  const int error = errno;
  open_files::GiveBack(*file, descriptor);
  if (error == EAGAIN || error == EACCES) return std::nullopt;
  throw CannotLock(path, error);
}

EditLock::EditLock(int descriptor, uint64_t device, uint64_t inode, std::string path)
    : descriptor_(descriptor), device_(device), inode_(inode), path_(std::move(path)) {}

EditLock::EditLock(EditLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      device_(other.device_),
      inode_(other.inode_),
      path_(std::move(other.path_)) {}

EditLock& EditLock::operator=(EditLock&& other) noexcept {
  if (this != &other) {
    Release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    device_ = other.device_;
    inode_ = other.inode_;
    path_ = std::move(other.path_);
  }
  return *this;
}

EditLock::~EditLock() { Release(); }

void EditLock::Release() noexcept {
  if (descriptor_ < 0) return;
  struct flock lock = EditByte(F_UNLCK);
  ::fcntl(descriptor_, F_OFD_SETLK, &lock);
  open_files::GiveBack({device_, inode_}, std::exchange(descriptor_, -1));
}

EditLock::Whereabouts EditLock::FileNow() const {
  struct stat locked {};
  if (::fstat(descriptor_, &locked) == 0 && locked.st_nlink == 0) return Whereabouts::Removed;
  return open_files::IdOf(path_) == open_files::FileId{device_, inode_} ? Whereabouts::AtItsPath
                                                                         : Whereabouts::Elsewhere;
}

}  // namespace prolarch::dao
