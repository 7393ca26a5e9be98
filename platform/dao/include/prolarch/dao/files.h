#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/edit_lock.h>

namespace prolarch::dao {

// Whole-file operations on database files. Each writes a temporary file beside the target (beside
// the file it names when the target is a symbolic link, which stays a link), syncs it and only
// then puts it in the target's place: on any failure the target is exactly as it was, and no
// temporary file stays behind. A database that is replaced is held against every other connection
// from before its replacement is written until the new file is in place, and its journal goes with
// it: no write of another program is lost, and no journal of the old file is played into the new
// one. Failures raise DaoError.

// A database file held for its replacement: from the hold on no other connection, of this program
// or of another, reads or writes it (they get 3262 after their wait), and it is read through Db()
// alone. A file whose nodes are being edited is not held: the hold takes the file's edit lock too.
// Letting go without Replace leaves the file as it was, for others to use again.
class HeldDatabase {
public:
  // Holds the database at `path`: 3262 naming it while another connection reads or writes it or
  // another program edits a node of it, 3027 naming it when it is read-only, and the errors of an
  // open (3024, 3343, 3049).
  explicit HeldDatabase(const std::string& path);
  HeldDatabase(const HeldDatabase&) = delete;
  HeldDatabase& operator=(const HeldDatabase&) = delete;

  Database& Db() { return db_; }

  // Puts what `build` writes at the temporary path beside the file (as for ReplaceDatabaseFile)
  // in the file's place, provided the file is still the one held: one that a program taking no
  // lock changed meanwhile is kept as it is, with 3197 naming it. Ends the hold.
  void Replace(const std::function<void(const std::string& temporaryPath)>& build);

private:
  Database db_;
  std::string realFile_;
  // Which file the path leads to, its length, and the times of its last change: of its contents,
  // which a program may set back (cp -p, rsync -t, touch -r), and of its status, which no program
  // can set and every write moves on.
  struct State {
    uint64_t device, inode;
    int64_t size, modifiedSeconds, modifiedNanoseconds, statusSeconds, statusNanoseconds;
    bool operator==(const State&) const = default;
  };
  static State StateOf(const std::string& realFile);
  State held_{};
  // Last, so that it is let go before the database closes.
  std::optional<EditLock> editLock_;
};

// Rewrites the database at `path` without its unused space. The file must not be in use by
// another connection (3262).
void CompactDatabase(const std::string& path);

// Copies the database `source` (a template, or a finished work file) to `target`. With
// `replace` false an existing target is left alone and gives 3204.
void CopyDatabaseFile(const std::string& source, const std::string& target, bool replace);

// Replaces `target` with a file that `build` writes at the temporary path it is given (an
// empty file when `build` starts), holding a database at `target` meanwhile (see HeldDatabase;
// `build` must not read it). An exception from `build` leaves the target untouched. The
// file at the temporary path must be written where it is (CopyDatabaseInto, an open, VACUUM INTO),
// never replaced by another: only the file made for it is known to be in use.
void ReplaceDatabaseFile(const std::string& target, const std::function<void(const std::string& temporaryPath)>& build);

// Copies the database `source` into `emptyFile`, an existing empty file such as the temporary
// path that ReplaceDatabaseFile gives.
void CopyDatabaseInto(const std::string& source, const std::string& emptyFile);
// The same from an open database, through its own connection: the copy of a file that this
// connection holds (HeldDatabase), which no other connection may read.
void CopyDatabaseInto(Database& source, const std::string& emptyFile);

// Fails as a replacement of `target` would when no file can be made beside it, before anything is
// done: 3027 naming the folder when it cannot be written, 3044 when it does not exist.
void CheckCanReplace(const std::string& target);

// Removes what a compaction, copy or replacement of the database at `path` left beside it when it
// was killed (its temporary files and their journals), leaving those that a living process still
// writes. Opening a file for work calls it, so that nothing a kill left stays for long.
void RemoveLeftoverWorkFiles(const std::string& path);

}  // namespace prolarch::dao
