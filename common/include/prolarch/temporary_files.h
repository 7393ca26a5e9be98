#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Temporary files written beside a file they will replace: "PREFIX" followed by six letters or
// digits. While its writer lives such a file stays locked (flock), so that a later writer can tell
// one left by a killed process (unlocked) from one still in use.
namespace prolarch::temporary_files {

constexpr size_t kUniqueLength = 6;

// Creates "PREFIX" + six random letters or digits, new and locked, with the mode a new file gets
// from the user's umask. Returns the descriptor (and sets `path`), or -1 with errno set.
inline int CreateLocked(const std::string& prefix, std::string& path) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = prefix;
    for (size_t i = 0; i < kUniqueLength; ++i) candidate += kLetters[pick(random)];
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // Between the creation and the lock, a process tidying the folder may take the file for a
    // leftover: it removes it only while holding its lock, so a file still under its name once
    // locked here is this writer's for good.
    ::flock(fd, LOCK_EX);
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && ::stat(candidate.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev) {
      path = std::move(candidate);
      return fd;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Gives the file behind `fd` the permissions (and, where this process may set it, the group) of
// `original`, the file it is to replace; a missing original leaves the umask's default.
inline void KeepModeOf(int fd, const std::string& original) {
  struct stat info {};
  if (::stat(original.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  // Group first: changing the group may clear the set-group-id bit that the mode then restores.
  // Outside the original's group the file keeps this process's group.
  [[maybe_unused]] const int groupSet = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
  ::fchmod(fd, info.st_mode & 07777);
}

// True when `name` is `prefix` followed by exactly six letters or digits.
inline bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return false;
  const std::string_view unique = name.substr(prefix.size());
  return unique.size() == kUniqueLength &&
         std::all_of(unique.begin(), unique.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files "folder/PREFIXxxxxxx" that no living process holds, each while
// holding its lock, so that one being created at that moment is never taken. With a `companion`
// suffix, also removes "folder/PREFIXxxxxxx<companion>" files whose temporary file is gone.
inline void RemoveLeftovers(const std::string& folder, std::string_view prefix, std::string_view companion = {}) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> companions;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    const bool isCompanion = !companion.empty() && name.ends_with(companion);
    if (isCompanion) name.remove_suffix(companion.size());
    if (!IsTemporaryName(name, prefix)) continue;
    const std::string path = folder + "/" + std::string(name);
    if (isCompanion) {
      companions.push_back(path);
      continue;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
  // A companion outlives its file only when the process died between the two removals.
  for (const std::string& path : companions)
    if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) ::unlink((path + std::string(companion)).c_str());
}

}  // namespace prolarch::temporary_files
