#pragma once
#include <string>

namespace prolarch::dao {

// A new file takes a target's place whole or not at all: it is written under a temporary name
// in the target's folder, synced, then linked (a new file) or renamed (a replacement) into place.

// Flushes a file's contents to the disk.
void SyncFile(const std::string& path);

// Puts the synced file `temporary` at `target` and removes the temporary name. With `replace`
// false an existing target is left alone and gives 3204.
void PublishFile(const std::string& temporary, const std::string& target, bool replace);

// An empty temporary file beside a target, named after it ("NAME.tmp-XXXXXX"), removed with its
// journal when it goes out of scope unless it was published. The file stays locked while it
// lives, so that a later replacement of the same target can tell one left by a process that
// was killed (unlocked: removed then, with its journal) from one still in use (left alone).
// A file copied over the temporary one is no longer locked: such a copy is the last step
// before the publication.
class TemporaryFile {
public:
  explicit TemporaryFile(const std::string& target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }
  void Publish(const std::string& target, bool replace);

private:
  std::string path_;
  int lock_ = -1;
  bool published_ = false;
};

}  // namespace prolarch::dao
