#pragma once
#include <string>

namespace prolarch::dao {

// A new file takes a target's place whole or not at all: it is written under a temporary name
// in the target's folder, synced, then linked (a new file) or renamed (a replacement) into place.

// Flushes a file's contents to the disk.
void SyncFile(const std::string& path);

// Puts the synced file `temporary` at `target` and removes the temporary name. With `replace`
// false an existing target is left alone and gives 3204, and the journal of one that is not there,
// left by a deleted file, is removed first.
void PublishFile(const std::string& temporary, const std::string& target, bool replace);

// The file that `path` names, its symbolic links followed; `path` itself when there is none yet.
// A file is replaced where it really lies, so that a link to it stays a link and every work file
// is made beside it.
std::string RealFile(const std::string& path);

// Removes the rollback journal of `realFile`; only while the file is held or not there, when the
// journal belongs to no living writer. Left beside a new file, it would be played into it.
void RemoveJournalOf(const std::string& realFile);

// Removes the temporary files of the file `realFile` (and their journals) that no living process
// holds: what a compaction, copy or replacement killed before its rename left behind.
void RemoveLeftoversOf(const std::string& realFile);

// An empty temporary file beside a target's real file, named after it ("NAME.tmp-XXXXXX"),
// removed with its journal when it goes out of scope unless it was published. Leftovers of the
// target are removed first. The file stays locked while it lives, so that a later tidying of the
// folder can tell one left by a process that was killed (unlocked: removed then, with its
// journal) from one still in use (left alone); whatever writes it must therefore write into this
// file, never put another file in its place. A folder in which it cannot be made gives the
// folder's error (3027 when it cannot be written).
class TemporaryFile {
public:
  explicit TemporaryFile(const std::string& target);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }
  // Puts the file in the target's place; `replace` false gives 3204 for a target that exists.
  void Publish(bool replace);

private:
  std::string target_;
  std::string path_;
  int lock_ = -1;
  bool published_ = false;
};

}  // namespace prolarch::dao
