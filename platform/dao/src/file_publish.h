#pragma once
#include <string>

namespace prolarch::dao {

// A new file takes a target's place whole or not at all: it is written under a temporary name
// in the target's folder, synced, then linked (a new file) or renamed (a replacement) into place.

// Makes an empty temporary file beside `target` and returns its path; the caller removes it
// on failure (TemporaryFile does so).
std::string MakeTemporaryBeside(const std::string& target);

// Flushes a file's contents to the disk.
void SyncFile(const std::string& path);

// Puts the synced file `temporary` at `target` and removes the temporary name. With `replace`
// false an existing target is left alone and gives 3204.
void PublishFile(const std::string& temporary, const std::string& target, bool replace);

// Removes its file when it goes out of scope, unless it was published.
class TemporaryFile {
public:
  explicit TemporaryFile(const std::string& target) : path_(MakeTemporaryBeside(target)) {}
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }
  void Publish(const std::string& target, bool replace);

private:
  std::string path_;
  bool published_ = false;
};

}  // namespace prolarch::dao
