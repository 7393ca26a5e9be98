#include "file_publish.h"

#include <prolarch/dao/error.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

std::string MakeTemporaryBeside(const std::string& target) {
  std::string path = target + ".tmp-XXXXXX";
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, target);
  ::close(fd);
  return path;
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
    // link() fails when the target exists, so a file that appeared meanwhile is never lost.
    if (::link(temporary.c_str(), target.c_str()) != 0) ThrowFileError(errno, target);
    ::unlink(temporary.c_str());
  }
  SyncFolder(target);
}

TemporaryFile::~TemporaryFile() {
  if (!published_) ::unlink(path_.c_str());
}

void TemporaryFile::Publish(const std::string& target, bool replace) {
  PublishFile(path_, target, replace);
  published_ = true;
}

}  // namespace prolarch::dao
