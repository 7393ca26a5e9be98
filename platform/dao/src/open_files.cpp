#include "open_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

namespace prolarch::dao::open_files {
namespace {

struct OpenFile {
  int connections = 0;
  std::vector<int> kept;
};

std::mutex guard;
std::map<FileId, OpenFile> files;

FileId IdOfStatus(const struct stat& status) {
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

// Closes the kept descriptors of a file that no connection has open any more, and forgets it.
void ForgetWhenUnused(std::map<FileId, OpenFile>::iterator file) {
  if (file->second.connections > 0) return;
  for (const int descriptor : file->second.kept) ::close(descriptor);
  files.erase(file);
}

}  // namespace

std::optional<FileId> IdOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdOfStatus(status);
}

std::optional<FileId> IdOf(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return std::nullopt;
  return IdOfStatus(status);
}

void ConnectionOpened(const FileId& file) {
  const std::lock_guard lock(guard);
  ++files[file].connections;
}

void ConnectionClosed(const FileId& file) {
  const std::lock_guard lock(guard);
  const auto found = files.find(file);
  if (found == files.end()) return;
  --found->second.connections;
  ForgetWhenUnused(found);
}

int TakeKept(const FileId& file) {
  const std::lock_guard lock(guard);
  const auto found = files.find(file);
  if (found == files.end() || found->second.kept.empty()) return -1;
  const int descriptor = found->second.kept.back();
  found->second.kept.pop_back();
  return descriptor;
}

void GiveBack(const FileId& file, int descriptor) {
  const std::lock_guard lock(guard);
  const auto found = files.try_emplace(file).first;
  found->second.kept.push_back(descriptor);
  ForgetWhenUnused(found);
}

}  // namespace prolarch::dao::open_files
