#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/dao/database.h>

namespace prolarch::dao {

// One node edit per database file at a time. A program that changes the nodes of a file through
// its scratch node (an edit from its start to its end, the recovery of one that never ended) or
// that changes them under it (a node deleted, created or copied in; the file replaced) holds the
// file's edit lock meanwhile. It is a lock on one byte of the file past SQLite's own lock bytes,
// taken through an open file description of its own, so that SQLite's locks and this one never
// end each other. Every program that asks sees it, on this machine or on another that shares the
// folder as far as the file system's locks reach, and it ends with the process however the process
// ends: nothing is written for it, and nothing of it stays behind.
class EditLock {
public:
  // The edit lock of the file that `db` has open; none while another holds it (another program,
  // or another connection of this one). A file that this program may not write is locked for
  // reading: that keeps out every edit, and an edit keeps it out. Raises DaoError: 3197 when the
  // path no longer leads to the file that `db` has open, 3043 when the file cannot be locked.
  [[nodiscard]] static std::optional<EditLock> TryTake(const Database& db);

  EditLock(EditLock&& other) noexcept;
  EditLock& operator=(EditLock&& other) noexcept;
  EditLock(const EditLock&) = delete;
  EditLock& operator=(const EditLock&) = delete;
  // Lets the lock go.
  ~EditLock();

  // Where the locked file is now, seen from the path that the database was opened with.
  enum class Whereabouts {
    AtItsPath,  // the path still leads to it
    Elsewhere,  // moved or renamed: the path leads to another file, or to none
    Removed,    // no path leads to it any more: removed, or another file renamed over it
  };
  [[nodiscard]] Whereabouts FileNow() const;
  // The path the database was opened with.
  const std::string& Path() const noexcept { return path_; }

private:
  EditLock(int descriptor, uint64_t device, uint64_t inode, std::string path);
  void Release() noexcept;

  int descriptor_ = -1;
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  std::string path_;
};

}  // namespace prolarch::dao
