#include "file_publish.h"

#include <prolarch/dao/error.h>
#include <prolarch/temporary_files.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace prolarch::dao {
namespace {

[[noreturn]] void ThrowFileError(int error, const std::string& path) {
  const std::string detail = " '" + path + "': " + std::strerror(error) + ".";
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: throw DaoError(jet::kInvalidPath, "Not a valid path" + detail);
    case EEXIST: throw DaoError(jet::kDatabaseExists, "The database already exists" + detail);
    case EACCES:
    case EPERM:
    case EROFS: throw DaoError(jet::kReadOnly, "No permission to write" + detail);
    case ENOSPC: throw DaoError(jet::kDiskFull, "Not enough space on disk" + detail);
    default: throw DaoError(jet::kDiskError, "Disk or network error" + detail);
  }
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename itself has happened; syncing the folder only hastens it
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kJournal = "-journal";

void RemoveWithJournal(const std::string& path) {
  ::unlink(path.c_str());
  ::unlink((path + std::string(kJournal)).c_str());
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

void RemoveJournalOf(const std::string& realFile) {
  const std::string journal = realFile + std::string(kJournal);
  if (::unlink(journal.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, journal);
}

std::string RealFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  return error ? path : real.string();
}

void RemoveLeftoversOf(const std::string& realFile) {
  const std::string prefix = realFile.substr(realFile.rfind('/') + 1) + std::string(kTemporaryMark);
  temporary_files::RemoveLeftovers(FolderOf(realFile), prefix, kJournal);
}

TemporaryFile::TemporaryFile(const std::string& target) : target_(RealFile(target)) {
  RemoveLeftoversOf(target_);
  lock_ = temporary_files::CreateLocked(target_ + std::string(kTemporaryMark), path_);
  // What fails here is the folder: no file can be made in it.
  if (lock_ < 0) ThrowFileError(errno, FolderOf(target_));
  // A replacement is the same file to those who share it; a new file takes the umask's mode.
  temporary_files::KeepModeOf(lock_, target_);
}

void SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, path);
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0) ThrowFileError(error, path);
}

void PublishFile(const std::string& temporary, const std::string& target, bool replace) {
  SyncFile(temporary);
  if (replace) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowFileError(errno, target);
  } else {
    if (!Exists(target)) RemoveJournalOf(target);
    // link() fails when the target exists, so a file that appeared meanwhile is never lost.
    if (::link(temporary.c_str(), target.c_str()) != 0) ThrowFileError(errno, target);
    ::unlink(temporary.c_str());
  }
  SyncFolder(target);
}

TemporaryFile::~TemporaryFile() {
  if (!published_) RemoveWithJournal(path_);
  if (lock_ >= 0) ::close(lock_);
}

void TemporaryFile::Publish(bool replace) {
  PublishFile(path_, target_, replace);
  published_ = true;
  // Now the target's file: let go of it before anyone of this process opens it.
  ::close(lock_);
  lock_ = -1;
}

}  // namespace prolarch::dao
