#include "file_publish.h"

#include <prolarch/dao/error.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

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
constexpr size_t kUniqueLength = 6;  // the XXXXXX of mkostemp
constexpr std::string_view kJournal = "-journal";

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part of `name` after "TARGET.tmp-" when it is exactly what mkostemp makes of it.
bool IsTemporaryName(std::string_view name, std::string_view target) {
  if (!name.starts_with(target) || name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark) return false;
  const std::string_view unique = name.substr(target.size() + kTemporaryMark.size());
  return unique.size() == kUniqueLength && std::all_of(unique.begin(), unique.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0;
         });
}

void RemoveWithJournal(const std::string& path) {
  ::unlink(path.c_str());
  ::unlink((path + std::string(kJournal)).c_str());
}

// Removes the temporary files of `target` (and their journals) that no living process holds:
// what a compaction, copy or replacement killed before its rename left behind.
void RemoveLeftoversOf(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> orphans;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view found = entry->d_name;
    const bool journal = found.ends_with(kJournal);
    if (journal) found.remove_suffix(kJournal.size());
    if (!IsTemporaryName(found, name)) continue;
    const std::string path = folder + "/" + std::string(found);
    if (journal) {
      // A journal outlives its file only when the process died between the two removals.
      if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) orphans.push_back(path);
      continue;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) orphans.push_back(path);
    ::close(fd);
  }
  ::closedir(dir);
  for (const std::string& orphan : orphans) RemoveWithJournal(orphan);
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target) {
  RemoveLeftoversOf(target);
  std::string path = target + std::string(kTemporaryMark) + std::string(kUniqueLength, 'X');
  lock_ = ::mkostemp(path.data(), O_CLOEXEC);
  if (lock_ < 0) ThrowFileError(errno, target);
  // A new file nobody else has opened yet: the lock is granted at once.
  ::flock(lock_, LOCK_EX);
  path_ = std::move(path);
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
  if (!published_) RemoveWithJournal(path_);
  if (lock_ >= 0) ::close(lock_);
}

void TemporaryFile::Publish(const std::string& target, bool replace) {
  PublishFile(path_, target, replace);
  published_ = true;
  // Now the target's file: let go of it before anyone of this process opens it.
  ::close(lock_);
  lock_ = -1;
}

}  // namespace prolarch::dao
