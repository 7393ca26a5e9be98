#include "store_file.h"

#include <prolarch/temporary_files.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace prolarch::registry {
namespace {

// Far beyond any real store; a file this big is not ours and is not read into memory.
constexpr off_t kLargestStore = 16 * 1024 * 1024;

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool MakeFolder(const std::filesystem::path& file, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(FolderOf(file), code);
  if (code) error = "cannot create the folder " + FolderOf(file).string() + ": " + code.message();
  return !code;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

FileStamp StampFrom(const struct stat& info) {
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
  if (exists != other.exists) return false;
  return !exists || (device == other.device && inode == other.inode && size == other.size &&
                     SameTime(modified, other.modified) && SameTime(changed, other.changed));
}

bool StampOf(const std::filesystem::path& file, FileStamp& stamp, std::string& error) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    stamp = StampFrom(info);
    return true;
  }
  stamp = FileStamp();
  if (errno == ENOENT) return true;
  error = Reason("cannot examine it");
  return false;
}

bool ReadStoreFile(const std::filesystem::path& file, std::string& text, FileStamp& stamp, std::string& error) {
  text.clear();
  stamp = FileStamp();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    error = Reason("cannot open it");
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  stamp = StampFrom(info);
  stamp.exists = true;
  if (!ok) {
    error = Reason("cannot examine it");
  } else if (!S_ISREG(info.st_mode)) {
    error = "it is not a regular file";
    ok = false;
  } else if (info.st_size > kLargestStore) {
    error = "it is far too large to be a settings store";
    ok = false;
  }
  char chunk[8192];
  while (ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason("cannot read it");
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      text.append(chunk, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return ok;
}

bool ReplaceStoreFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  if (!MakeFolder(file, error)) return false;
  // Only writers holding the store's write lock make these files, one at a time: any found now
  // was left by a writer that was killed.
  const std::string prefix = "." + file.filename().string() + ".";
  temporary_files::RemoveLeftovers(FolderOf(file).string(), prefix);
  std::string temporary;
  const int fd = temporary_files::CreateLocked((FolderOf(file) / prefix).string(), temporary);
  if (fd < 0) {
    error = Reason("cannot create a temporary file beside it");
    return false;
  }
  temporary_files::KeepModeOf(fd, file.string());
  bool ok = true;
  if (!WriteAll(fd, text)) {
    error = Reason("cannot write the temporary file");
    ok = false;
  } else if (::fsync(fd) != 0) {
    error = Reason("cannot sync the temporary file");
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = Reason("cannot close the temporary file");
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
    error = Reason("cannot rename the temporary file over it");
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(file));
  return true;
}

StoreWriteLock::StoreWriteLock(const std::filesystem::path& file) {
  if (!MakeFolder(file, error_)) return;
  const std::string lockFile = file.string() + ".lock";
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    error_ = Reason("cannot open its lock file");
    return;
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error_ = Reason("cannot lock it");
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

StoreWriteLock::~StoreWriteLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace prolarch::registry
